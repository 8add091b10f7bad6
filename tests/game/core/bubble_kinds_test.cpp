// The special bubbles and the skill shots on real shots: air, black hole, gem, rock, cloud,
// fireball, bomb, rainbow.

#include "tests/game/core/rules_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::RefPtr;

// A removal passes through more than one state, and how far it has come depends on the frame, so
// either flag counts. The bubble must not be null.
bool removalUnderWay(const Bubble* bubble) {
    return bubble->getIsWaitRemove() || bubble->getIsRemoveBack();
}

int countOf(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// The gem of the gem level: its centre and the six pieces around it.
const RowCol kGemCentre{2, 7};
// Even rows have 11 cells and odd rows 10, set half a cell to the right. That is why the
// neighbours of column 7 in row 2 are columns 6 and 7 in the rows above and below.
const std::vector<RowCol> kGemCells = {{2, 7}, {2, 6}, {2, 8}, {1, 7}, {3, 7}, {1, 6}, {3, 6}};

class SpecialBubbles : public RulesScenario {
protected:
    // Holds references taken before a shot, because the pieces leave the grid during it and are
    // still questioned afterwards.
    std::vector<RefPtr<Bubble>> gemPieces() const {
        std::vector<RefPtr<Bubble>> pieces;
        for (RowCol cell : kGemCells) pieces.emplace_back(at(cell.row, cell.col));
        return pieces;
    }
    // Asks what the seven cells hold now, so it notices a piece that is gone or has been replaced
    // by a bubble of another kind.
    bool gemHangs() const {
        for (RowCol cell : kGemCells) {
            const Bubble* piece = at(cell.row, cell.col);
            if (!piece || piece->data().kind != BubbleKind::Gem) return false;
        }
        return true;
    }
    bool fireAtGem() { return fireAt(centre(kGemCentre.row, kGemCentre.col)); }
};

TEST_F(SpecialBubbles, AShotPopsTheAirBubbleItTouchesAndFliesOn) {
    play(108);
    // Held, since the shot takes over this cell and at(2, 5) then means a different bubble.
    RefPtr<Bubble> air = at(2, 5);
    ASSERT_TRUE(fireUp());
    EXPECT_TRUE(removalUnderWay(air.get()));
    // It passed through and settled in the air bubble's cell under the two blues.
    ASSERT_NE(at(2, 5), nullptr);
    EXPECT_EQ(at(2, 5)->data().key, "red");
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->score, 20);
}

TEST_F(SpecialBubbles, OfTwoAirBubblesTouchedInOneFrameOnlyTheFirstPops) {
    play(108);
    Bubble* first = at(2, 5);
    Bubble* second = hang("air", {2, 4});
    b2Fixture* shotFixture = map->getShootingBubble()->GetBody()->GetFixtureList();
    // Filled by hand to get two touches in one frame. The shot is first in one pair and second in
    // the other, because Box2D may report the two fixtures of a contact in either order.
    map->contactListener()->airList = {{shotFixture, first->GetBody()->GetFixtureList()},
                                       {second->GetBody()->GetFixtureList(), shotFixture}};
    rules->disposeKongqiBall();
    EXPECT_TRUE(first->getIsWaitRemove());
    EXPECT_FALSE(second->getIsWaitRemove());
    EXPECT_EQ(at(2, 4), second);
    // The pair that was passed over is dropped too, so it cannot pop its bubble in a later frame.
    EXPECT_TRUE(map->contactListener()->airList.empty());
}

TEST_F(SpecialBubbles, LightningTakesEveryBubbleOfItsRowThatHasABody) {
    play(112);
    // One row of each width, so that the sweep is checked up to the last column of both.
    const struct {
        int row;
        std::size_t cells;
    } rows[] = {{6, 11}, {7, 10}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        std::vector<RefPtr<Bubble>> row;
        for (int col = 0; col < columnsInRow(r.row); ++col) {
            row.emplace_back(hang(col == 3 ? "lightning" : "blue", {r.row, col}));
        }
        EXPECT_TRUE(rules->checkLightningBall(row[3].get()));
        EXPECT_EQ(row.size(), r.cells);
        // The lightning bubble at column 3 is in the list as well: it goes with its row.
        for (const RefPtr<Bubble>& bubble : row) EXPECT_TRUE(bubble->getIsWaitRemove());
    }
    // Bodiless gem pieces survive a bolt; another kind is no bolt at all.
    Bubble* piece = hang("gem", {9, 4}, 1);
    Bubble* bolt = hang("lightning", {9, 5});
    rules->checkLightningBall(bolt);
    EXPECT_EQ(at(9, 4), piece);
    // The return value tells whether the bubble was a bolt; for an ordinary one nothing may be
    // touched.
    EXPECT_FALSE(rules->checkLightningBall(at(0, 0)));
    EXPECT_FALSE(at(0, 0)->getIsWaitRemove());
}

TEST_F(SpecialBubbles, SettlingBesideALightningBubbleFiresItsRowEvenWithoutAMatch) {
    play(113);
    // Taken before the shot, because the cells are empty once the lightning has gone off.
    const std::vector<RefPtr<Bubble>> row = {at(2, 0), at(2, 1), at(2, 4)};
    ASSERT_TRUE(fireUp());
    for (const RefPtr<Bubble>& bubble : row) EXPECT_TRUE(removalUnderWay(bubble.get()));
    EXPECT_EQ(at(2, 5), nullptr);  // the new bubble was in that row too
    // The match check did run and found nothing, so the row went because of the lightning alone.
    EXPECT_EQ(hud->combos, std::vector<int>{0});
    EXPECT_NE(at(1, 0), nullptr);
}

TEST_F(SpecialBubbles, AShotIntoALightningBubbleClearsItsRowAndGoes) {
    play(114);
    std::vector<RefPtr<Bubble>> row;
    // References to the row, which the bolt takes out of the grid before the flags are read.
    for (int col : {0, 1, 5, 9, 10}) row.emplace_back(at(2, col));
    ASSERT_TRUE(fireUp());
    for (const RefPtr<Bubble>& bubble : row) EXPECT_TRUE(removalUnderWay(bubble.get()));
    EXPECT_TRUE(removalUnderWay(shot.get()));
    runner.runSeconds(1);
    // Nothing settled: row 0 and row 1 are all that hang.
    EXPECT_EQ(map->grid().bubbleList().size(), 21u);
    // A shot that does not settle never gets to the match check, so no combo is reported, not even
    // a 0.
    EXPECT_TRUE(hud->combos.empty());
}

TEST_F(SpecialBubbles, ABlackHoleSwallowsTwoShotsAndTheThirdDestroysIt) {
    play(107);
    RefPtr<Bubble> hole = at(2, 5);
    const std::size_t hanging = map->grid().bubbleList().size();
    // The lives left after the first and the second shot; the third is fired after the loop,
    // because it ends in the removal of the hole.
    for (int lives : {2, 1}) {
        // The next bubble has to be loaded before it can be fired.
        ASSERT_TRUE(runUntilReady());
        ASSERT_TRUE(fireUp());
        EXPECT_EQ(hole->getLefe(), lives);
        EXPECT_EQ(at(2, 5), hole.get());
        EXPECT_EQ(map->grid().bubbleList().size(), hanging);  // no shot settles
        EXPECT_EQ(shot->parent(), nullptr);
    }
    ASSERT_TRUE(runUntilReady());
    ASSERT_TRUE(fireUp());
    EXPECT_TRUE(removalUnderWay(hole.get()));
    EXPECT_TRUE(hud->combos.empty());
    // Each swallowed shot plays the sound, the destroying third one included, while the blast
    // comes once.
    EXPECT_EQ(countOf(hud->sounds, "blackholedrop"), 3);
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->score, 300);
    EXPECT_EQ(countOf(hud->sounds, "blast"), 1);
}

TEST_F(SpecialBubbles, AShotOfTheGemsColourBreaksItWithItsNeighbours) {
    play(109);
    at(kGemCentre.row, kGemCentre.col)->changeBaoshiColor(0);  // the red shot's colour
    const std::vector<RefPtr<Bubble>> pieces = gemPieces();
    ASSERT_TRUE(fireAtGem());
    for (const RefPtr<Bubble>& piece : pieces) {
        EXPECT_TRUE(removalUnderWay(piece.get()));
        // The cell is free at once, although the piece itself is still being removed and still
        // knows its row and column.
        EXPECT_EQ(at(piece->getRowIndex(), piece->getColumnIndex()), nullptr);
    }
    EXPECT_TRUE(removalUnderWay(shot.get()));
    EXPECT_NE(at(2, 5), nullptr);  // next to the gem, not next to its centre
    runner.runSeconds(0.5);
    EXPECT_EQ(countOf(hud->sounds, "gem"), 1);
}

TEST_F(SpecialBubbles, AShotOfAnotherColourRecoloursTheGemAndSettlesBesideIt) {
    play(109);
    Bubble* gem = at(kGemCentre.row, kGemCentre.col);
    // Must exist before the shot, since the line looked for is written when the bubble settles;
    // the option lets debug lines through.
    engine::LogCapture log(engine::LogCapture::kWithDebugLines);
    ASSERT_TRUE(fireAtGem());
    EXPECT_TRUE(gemHangs());
    EXPECT_EQ(gem->data().colorIndex, 0);
    ASSERT_NE(gem->armature(), nullptr);
    EXPECT_EQ(gem->armature()->armatureName(), "gem_0");
    // Recolouring swaps the armature, so the body has to refer to the new one or a later contact
    // would lead to the old node.
    EXPECT_EQ(nodeOf(gem->GetBody()), gem->armature());
    const RowCol cell = map->getTargetCell();
    ASSERT_NE(at(cell.row, cell.col), nullptr);
    EXPECT_EQ(at(cell.row, cell.col)->data().key, "red");
    EXPECT_EQ(log.count("   " + std::to_string(cell.row) + "   " + std::to_string(cell.col)), 1);
    // The settled red bubble had its match check without finding a match.
    EXPECT_EQ(hud->combos, std::vector<int>{0});
}

// The gem's colour: the red shot's own (it breaks) or another (it takes the shot's colour).
class GemNextToASettledBubble : public SpecialBubbles, public testing::WithParamInterface<bool> {};

TEST_P(GemNextToASettledBubble, ReachesTheCentreThroughAnOuterPiece) {
    const bool sameColour = GetParam();
    play(109);
    // Stocked up so that the count at the end can show how many were lost: three less one for each
    // of the two checks without a match leaves 1.
    for (int i = 0; i < 3; ++i) bottom->addMaoQiu();
    Bubble* gem = at(kGemCentre.row, kGemCentre.col);
    // Colour 0 is the red shot's own, so the gem breaks; with 1 it differs and is recoloured to 0.
    gem->changeBaoshiColor(sameColour ? 0 : 1);
    const std::vector<RefPtr<Bubble>> pieces = gemPieces();
    // A little right of the line straight up: it strikes the blue at (2, 5) and settles at
    // (3, 5), beside the pieces (3, 6) and (2, 6) without touching the gem.
    ASSERT_TRUE(fireUp(15));
    EXPECT_EQ(map->getTargetCell(), RowCol(3, 5));
    if (sameColour) {
        for (const RefPtr<Bubble>& piece : pieces) EXPECT_TRUE(removalUnderWay(piece.get()));
        // The settled bubble goes together with the gem it set off.
        EXPECT_EQ(at(3, 5), nullptr);
        // Only the check on settling: a gem that breaks does not bring about a second one.
        EXPECT_EQ(hud->combos, std::vector<int>{0});
    } else {
        EXPECT_TRUE(gemHangs());
        EXPECT_EQ(gem->data().colorIndex, 0);
        ASSERT_NE(at(3, 5), nullptr);
        // Its match check runs once more after the gem took its colour.
        EXPECT_EQ(hud->combos, (std::vector<int>{0, 0}));
        EXPECT_EQ(furballs(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, GemNextToASettledBubble, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Gives the two cases readable names in the test list instead of the
                             // numbers 0 and 1.
                             return info.param ? "SameColourBreaks" : "OtherColourRecolours";
                         });

TEST_F(SpecialBubbles, AGemRecolouredToAColourWithoutArmatureKeepsItsLook) {
    play(109);
    Bubble* gem = at(kGemCentre.row, kGemCentre.col);
    // The plain pointer serves as the identity to compare with: the same armature has to be in
    // place afterwards.
    engine::Armature* look = gem->armature();
    Bubble* blue = hang("blue", {4, 6});  // colour 5: no "gem_5" in the content
    engine::LogCapture log;
    rules->disposeGemBall(gem, blue);
    // The colour changes even though the look cannot, so later matches go by colour 5 while the
    // old armature stays on the gem and its body.
    EXPECT_EQ(gem->data().colorIndex, 5);
    EXPECT_EQ(gem->armature(), look);
    EXPECT_EQ(nodeOf(gem->GetBody()), look);
    EXPECT_EQ(log.count("gem_5"), 2);  // the missing armature, and the gem keeping its look
    // The kept armature and its body have to survive further frames after the failed swap.
    runner.runFrames(10);
}

TEST_F(SpecialBubbles, RocksBreakOnlyByAnOrdinaryNeighbourAndCloudsClearWithoutTheirBubbles) {
    play(106);
    // Only this rock goes away, so only it needs a reference; the other four stay in the grid.
    RefPtr<Bubble> rock = at(1, 3);
    Bubble* otherRock = at(1, 2);
    Bubble* underRock = at(2, 3);
    Bubble* cloudNextToShot = at(2, 4);
    Bubble* cloudNextToRed = at(1, 6);
    // Both must be clouded at the start, or finding them clear later would prove nothing.
    ASSERT_TRUE(cloudNextToShot->getIsFunction() && cloudNextToRed->getIsFunction());
    ASSERT_TRUE(fireUp());
    // Settling next to a cloud clears it at once; the reds' removal has not started yet.
    EXPECT_FALSE(cloudNextToShot->getIsFunction());
    EXPECT_TRUE(cloudNextToRed->getIsFunction());
    runner.runSeconds(0.5);
    EXPECT_FALSE(cloudNextToRed->getIsFunction());
    // The flag drops as soon as the clearing starts, while the cloud's own removal still plays
    // over a bubble that stays.
    EXPECT_EQ(cloudNextToRed->overlay()->currentMovement(), "yunduo_Remove");
    EXPECT_TRUE(removalUnderWay(rock.get()));
    EXPECT_EQ(countOf(hud->sounds, "rock"), 1);
    // The rock's other neighbours stay, another rock among them.
    for (const Bubble* stays : {otherRock, underRock, cloudNextToShot, cloudNextToRed}) {
        // Still in its own cell and not marked: a broken rock must not set off the rock beside it,
        // and clearing a cloud must not take its bubble.
        EXPECT_EQ(at(stays->getRowIndex(), stays->getColumnIndex()), stays);
        EXPECT_FALSE(removalUnderWay(stays));
    }
}

TEST_F(SpecialBubbles, AFireballBurnsTheFiveBubblesInItsWayAndStopsAtTheGem) {
    play(110);
    // The columns alternate because odd rows sit half a cell to the right: these five cells lie
    // along the vertical line of the shot.
    const RowCol path[] = {{4, 5}, {5, 4}, {6, 5}, {7, 4}, {8, 5}};
    std::vector<RefPtr<Bubble>> burnt;
    for (RowCol cell : path) burnt.emplace_back(at(cell.row, cell.col));
    // The skill is put on the loaded bubble, so it has to come before the shot.
    map->getShootingBubble()->changeToHuoQiu();
    ASSERT_TRUE(fireUp());
    EXPECT_TRUE(shot->getIsRemoving());
    for (const RefPtr<Bubble>& bubble : burnt) {
        EXPECT_TRUE(removalUnderWay(bubble.get()));
        // A burnt bubble gives up its cell at once, which lets the fireball go on to the next.
        EXPECT_EQ(at(bubble->getRowIndex(), bubble->getColumnIndex()), nullptr);
    }
    EXPECT_EQ(at(2, 5)->data().kind, BubbleKind::Gem);
    // What is left is 11 bubbles and the seven gem pieces, so nothing besides the five on the path
    // was burnt.
    EXPECT_EQ(map->grid().bubbleList().size(), 11u + 7u);
    runner.runSeconds(0.5);
    EXPECT_EQ(shot->parent(), nullptr);
    EXPECT_EQ(countOf(hud->sounds, "flame"), 1);
}

TEST_F(SpecialBubbles, ABombTakesTheBubblesAroundItsCellButSparesGemPieces) {
    play(109);
    RefPtr<Bubble> blue = at(2, 5);
    map->getShootingBubble()->changeToZhaDan();
    // The offset brings the bomb to (3, 5), where the blue at (2, 5) and the gem pieces (2, 6) and
    // (3, 6) are all neighbours; without a gem piece in reach, sparing it would show nothing.
    ASSERT_TRUE(fireUp(15));
    EXPECT_EQ(map->getTargetCell(), RowCol(3, 5));
    EXPECT_TRUE(removalUnderWay(blue.get()));
    EXPECT_TRUE(gemHangs());
    // The bomb has a target cell but is not left hanging in it.
    EXPECT_EQ(at(3, 5), nullptr);
    EXPECT_TRUE(shot->getIsRemoving());
    EXPECT_EQ(countOf(hud->sounds, "bomb"), 1);
}

TEST_F(SpecialBubbles, ARainbowTakesItsKeyWithinTenRowsOfTheLowest) {
    play(111);
    // The reach depends on this row: 12 less 10 is 2, so the red at (2, 1) still goes and the one
    // at (1, 1) is just too high.
    ASSERT_EQ(map->moveLayer()->lowestRow(), 12);
    RefPtr<Bubble> far = at(1, 1);
    std::vector<RefPtr<Bubble>> near = {at(12, 5), at(6, 1), at(2, 1)};
    map->getShootingBubble()->changeToCaiQiu();
    ASSERT_TRUE(fireUp());
    EXPECT_TRUE(shot->getIsRemove());
    for (const RefPtr<Bubble>& red : near) EXPECT_TRUE(removalUnderWay(red.get()));
    // Both checks are needed: a bubble can be out of its cell, or still in it and already marked
    // for removal.
    EXPECT_EQ(at(1, 1), far.get());
    EXPECT_FALSE(removalUnderWay(far.get()));
    EXPECT_EQ(map->grid().bubbleList().size(), 13u + 4u + 1u);
}

TEST_F(SpecialBubbles, ARainbowOnAGemTakesNoGemPiece) {
    play(109);
    map->getShootingBubble()->changeToCaiQiu();
    ASSERT_TRUE(fireAtGem());
    EXPECT_TRUE(shot->getIsRemove());
    EXPECT_TRUE(gemHangs());
    // gemHangs looks only at what the cells hold, so the removal flags are checked separately.
    for (RowCol cell : kGemCells) EXPECT_FALSE(removalUnderWay(at(cell.row, cell.col)));
}

// A rainbow (true) or a bomb (false) that meets no bubble on its way up.
class SkillAtTheCeiling : public SpecialBubbles, public testing::WithParamInterface<bool> {};

TEST_P(SkillAtTheCeiling, BurstsInItsCellWithoutHanging) {
    const bool rainbow = GetParam();
    play(112);
    Bubble* ready = map->getShootingBubble();
    if (rainbow) {
        ready->changeToCaiQiu();
    } else {
        ready->changeToZhaDan();
    }
    ASSERT_TRUE(fireUp());
    // Four bubbles hang after the burst, so the skill shot was not added to the list.
    EXPECT_EQ(map->grid().bubbleList().size(), 4u);
    const RowCol cell = map->getTargetCell();
    // The cell is used to read the grid next, so it has to be a real one.
    ASSERT_TRUE(IsValidPos(cell.row, cell.col));
    EXPECT_EQ(at(cell.row, cell.col), nullptr);
    Bubble* burst = nullptr;
    // The burst bubble is not in the grid, so it is found among the layer's children by the cell
    // it still carries. The cast skips children of other types.
    for (engine::Node* child : map->bubbleLayer()->children()) {
        Bubble* bubble = dynamic_cast<Bubble*>(child);
        if (bubble && bubble->cell() == cell) burst = bubble;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->armature()->currentMovement(), rainbow ? "caiqiu_Remove" : "zhadan_Remove");
    // The body is gone while the animation still plays, so no other shot can strike the bursting
    // bubble.
    EXPECT_EQ(burst->GetBody(), nullptr);
    // Keeps the bubble alive past its own removal, so that its missing parent can be checked.
    const RefPtr<Bubble> hold(burst);
    runner.runSeconds(0.5);
    EXPECT_EQ(burst->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillAtTheCeiling, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Rainbow" : "Bomb";
                         });

}  // namespace
}  // namespace game
