// The rules on real shots: fixing, matching by key, the staggered removal, the fall, and the
// collector's passes.

#include "game/core/shot_points.h"
#include "tests/game/core/rules_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::RefPtr;

std::vector<RowCol> cellsOf(const std::vector<Bubble*>& bubbles) {
    std::vector<RowCol> cells;
    for (const Bubble* bubble : bubbles) cells.push_back(bubble->cell());
    return cells;
}

// Waiting for its removal step, or past it.
bool removalUnderWay(const Bubble* bubble) {
    return bubble->getIsWaitRemove() || bubble->getIsRemoveBack();
}

// Frames from now until each bubble's removal step has run.
std::vector<int> burstFrames(engine::HeadlessRunner& runner, const std::vector<Bubble*>& group) {
    std::vector<int> frames(group.size(), -1);
    for (int frame = 0; frame <= 30; ++frame) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (frames[i] < 0 && group[i]->getIsRemoveBack()) frames[i] = frame;
        }
        runner.runFrame();
    }
    return frames;
}

TEST_F(RulesScenario, ThreeOfAKeyBurstSevenHundredthsApartThePlacedOneFirst) {
    play(101);
    ASSERT_TRUE(fireUp());
    // The shot settled in (2, 5) under the two reds and took them with it, in that frame.
    ASSERT_EQ(hud->removed.size(), 3u);
    std::vector<RefPtr<Bubble>> hold(hud->removed.begin(), hud->removed.end());
    EXPECT_EQ(cellsOf(hud->removed), (std::vector<RowCol>{{2, 5}, {1, 5}, {1, 4}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hud->removed[i]->data().key, "red");
        EXPECT_EQ(hud->removed[i]->getIRemoveIndex(), i + 1);
        EXPECT_TRUE(leftGrid(hud->removed[i]));
    }
    EXPECT_EQ(hud->combos, std::vector<int>{1});
    EXPECT_EQ(furballs(), 1);
    // 0.07, 0.14 and 0.21 seconds after the shot settled: 4.2, 8.4 and 12.6 frames.
    EXPECT_EQ(burstFrames(runner, hud->removed), (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(hud->score, 15);
    for (int col = 0; col < 11; ++col) EXPECT_NE(at(0, col), nullptr) << "column " << col;
    EXPECT_EQ(map->grid().bubbleList().size(), 11u);

    // The next shot clears nothing: the combo is back to 0 and a furball goes.
    runUntilReady();
    ASSERT_TRUE(fireUp());
    EXPECT_EQ(hud->combos, (std::vector<int>{1, 0}));
    EXPECT_EQ(furballs(), 0);
    EXPECT_EQ(map->grid().bubbleList().size(), 12u);
}

TEST_F(RulesScenario, TwoOfAKeyStayAndAShotOverABottomObjectTakesAGoalItemBack) {
    play(102);
    bottom->addMaoQiu();
    bottom->addMaoQiu();
    const Bubble* red = at(1, 4);
    ASSERT_TRUE(fireUp());
    const Bubble* placed = at(2, 5);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->data().key, "red");
    EXPECT_TRUE(map->grid().isInList(placed));
    EXPECT_EQ(at(1, 4), red);
    EXPECT_TRUE(hud->removed.empty());
    EXPECT_EQ(hud->combos, std::vector<int>{0});
    EXPECT_EQ(std::count(hud->sounds.begin(), hud->sounds.end(), "noeliminate"), 1);
    EXPECT_EQ(furballs(), 1);
    EXPECT_EQ(hud->starsPopped, 1);
    // The new bubble hangs in its cell with an upward nudge, under a one-shot glow.
    ASSERT_NE(placed->GetBody(), nullptr);
    EXPECT_EQ(placed->armature()->position(), centre(2, 5) - engine::Vec2(0, map->offsetY()));
    RefPtr<engine::Node> glow;
    for (engine::Node* child : map->bubbleLayer()->children()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        if (armature && armature->armatureName() == "lightball") glow = armature;
    }
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->zOrder(), 5001);
    EXPECT_EQ(glow->position(), placed->armature()->position());
    runner.runSeconds(0.5);
    EXPECT_EQ(glow->parent(), nullptr);
}

TEST_F(RulesScenario, AChainIsRemovedWholeInBreadthFirstOrder) {
    play(103);
    ASSERT_TRUE(fireUp());
    ASSERT_EQ(hud->removed.size(), 6u);
    std::vector<RefPtr<Bubble>> hold(hud->removed.begin(), hud->removed.end());
    // From the placed bubble: its neighbours in their fixed order, then theirs.
    EXPECT_EQ(cellsOf(hud->removed),
              (std::vector<RowCol>{{2, 5}, {1, 5}, {1, 4}, {1, 6}, {1, 3}, {1, 2}}));
    // The i-th bursts in the first frame at or past i x 0.07 s, the settling frame counted.
    EXPECT_EQ(burstFrames(runner, hud->removed), (std::vector<int>{4, 8, 12, 16, 20, 25}));
}

TEST_F(RulesScenario, CutOffBubblesFallAndTheOtherKindsGoInPlace) {
    play(104);
    struct Expect {
        RowCol cell;
        bool falls;
    } const expected[] = {{{2, 4}, true},  {{4, 4}, true},  {{2, 6}, false}, {{3, 3}, false},
                          {{3, 6}, false}, {{4, 3}, false}, {{4, 6}, false}};
    std::vector<RefPtr<Bubble>> hung;
    for (const Expect& e : expected) hung.emplace_back(at(e.cell.row, e.cell.col));
    ASSERT_TRUE(fireUp());
    for (std::size_t i = 0; i < hung.size(); ++i) {
        SCOPED_TRACE(hung[i]->data().key);
        EXPECT_TRUE(leftGrid(hung[i].get()));
        EXPECT_EQ(hung[i]->getIsfall(), expected[i].falls);
        EXPECT_EQ(removalUnderWay(hung[i].get()), !expected[i].falls);
    }
    // The two that fell go into the jars.
    EXPECT_GE(framesUntil([this] { return jarred() == 2; }), 0);
    for (int i : {0, 1}) EXPECT_EQ(hung[i]->parent(), nullptr);
    EXPECT_EQ(map->grid().bubbleList().size(), 11u);
}

TEST_F(RulesScenario, AFallingBubbleThatComesToRestOutsideTheJarsLeavesUnscored) {
    play(104);
    RefPtr<Bubble> faller(at(2, 4));
    ASSERT_TRUE(fireUp());
    ASSERT_TRUE(faller->getIsfall());
    ASSERT_NE(faller->GetBody(), nullptr);
    // Wedged: held still above the jars, where its body falls asleep.
    faller->GetBody()->SetType(b2_staticBody);
    const int scoreBefore = static_cast<int>(hud->bigScores.size());
    EXPECT_GE(framesUntil([&] { return faller->parent() == nullptr; }, 120), 0);
    EXPECT_EQ(faller->GetBody(), nullptr);
    EXPECT_EQ(static_cast<int>(hud->bigScores.size()), scoreBefore);
}

// Furball slots 1 and 3 sit in the purple jars' mouths, with the gold jar's rim standing inside
// them: a falling bubble at rest between a furball and a rim (where one fall in ten used to stop,
// bouncing off the furball until it slept) is in the purple jar.
TEST_F(RulesScenario, AFallingBubbleWedgedInAPurpleJarsMouthIsInThatJar) {
    play(104);
    for (int i = 0; i < MaoQiu::kSlotCount; ++i) bottom->addMaoQiu();
    const engine::Vec2 wedges[] = {{251, 266}, {175, 277}, {469, 266}, {545, 277}};
    for (const engine::Vec2 wedge : wedges) {
        SCOPED_TRACE(testing::Message() << wedge.x << "," << wedge.y);
        LEVELDATA entry;
        entry.key = "red";
        RefPtr<Bubble> faller(Bubble::create(entry, map));
        faller->initBody(map->world(), map->gridAnchorBody(), {20, 5}, true, ReadySlot::Waiting);
        map->bubbleLayer()->addChild(faller.get(), kZBubbleLayer);
        faller->fallBubble();
        faller->GetBody()->SetTransform(toMetres(wedge), 0);
        faller->GetBody()->SetLinearVelocity(b2Vec2(0, 0));
        const std::size_t scored = hud->bigScores.size();
        engine::LogCapture log;
        ASSERT_GE(framesUntil([&] { return faller->parent() == nullptr; }, 120), 0);
        ASSERT_GT(hud->bigScores.size(), scored);
        EXPECT_EQ(hud->bigScores.back().points, points::kPurpleJar);
        EXPECT_EQ(log.count("came to rest"), 0);
    }
}

TEST_F(RulesScenario, ABonusThrowThatComesToRestOutsideTheJarsLeavesToo) {
    play(104);
    hud->shots = 1;
    rules->completiong();
    ASSERT_GE(framesUntil([this] { return hud->shots == 0; }), 0);
    RefPtr<Bubble> thrown;
    for (engine::Node* child : map->children()) {
        auto* bubble = dynamic_cast<Bubble*>(child);
        if (bubble && bubble->getIsfall()) thrown = bubble;
    }
    ASSERT_TRUE(thrown);
    thrown->GetBody()->SetType(b2_staticBody);
    EXPECT_GE(framesUntil([&] { return thrown->parent() == nullptr; }, 120), 0);
    EXPECT_GE(framesUntil([this] { return hud->gameOvers > 0; }), 0);
}

TEST_F(RulesScenario, AFallingLightningBubbleClearsItsRow) {
    play(105);
    RefPtr<Bubble> bolt = at(3, 6);
    RefPtr<Bubble> hanger = at(2, 6);
    std::vector<RefPtr<Bubble>> row = {at(3, 0), at(3, 1)};
    ASSERT_TRUE(fireUp());
    EXPECT_TRUE(hanger->getIsfall());
    EXPECT_FALSE(bolt->getIsfall());
    EXPECT_TRUE(leftGrid(bolt.get()));
    for (const RefPtr<Bubble>& bubble : row) {
        EXPECT_TRUE(leftGrid(bubble.get()));
        EXPECT_TRUE(removalUnderWay(bubble.get()));
    }
    EXPECT_NE(at(2, 0), nullptr);
    EXPECT_NE(at(1, 0), nullptr);
}

TEST_F(RulesScenario, ACutOffLightningBubbleWithoutBodyStillLeavesTheGrid) {
    play(105);
    RefPtr<Bubble> bolt = at(3, 6);
    // Out of view a bubble has no body, and its own bolt cannot take it.
    bolt->concealBody();
    rules->removeBubble(at(1, 4));
    rules->removeBubble(at(1, 5));
    rules->FallBubble(rules->checkFallBubble());
    EXPECT_TRUE(leftGrid(bolt.get()));
    EXPECT_TRUE(bolt->getIsfall());
    EXPECT_TRUE(at(3, 0) == nullptr && at(3, 1) == nullptr);
    EXPECT_TRUE(rules->checkFallBubble().empty());
}

TEST_F(RulesScenario, WithoutAHoldInRowZeroTheWholeBoardGoes) {
    play(104);
    for (int col = 0; col < 11; ++col) rules->removeBubble(at(0, col));
    const std::vector<RowCol> falling = rules->checkFallBubble();
    // Row-major, and only bubbles that still hold: row 0 waits for its removal.
    EXPECT_EQ(falling,
              (std::vector<RowCol>{
                  {1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 3}, {3, 6}, {4, 3}, {4, 4}, {4, 6}}));
    rules->FallBubble(falling);
    EXPECT_TRUE(map->grid().bubbleList().empty());
}

TEST_F(RulesScenario, WallsAndRimsSoundOncePerFrameAndAFurballScoresTheFirstContactOnly) {
    play(101);
    ContactListener* listener = map->contactListener();
    listener->wallList = {Contact{}, Contact{}};
    listener->collectorList = {Contact{}, Contact{}, Contact{}};
    bottom->addMaoQiu();
    MaoQiu* furball = nullptr;
    for (int slot = 0; slot < MaoQiu::kSlotCount && !furball; ++slot) {
        furball = bottom->maoQiuAt(slot);
    }
    ASSERT_NE(furball, nullptr);
    b2Fixture* mao = furball->body()->GetFixtureList();
    b2Fixture* a = at(0, 0)->GetBody()->GetFixtureList();
    b2Fixture* b = at(0, 1)->GetBody()->GetFixtureList();
    listener->furballList = {{a, mao}, {mao, b}};
    rules->update(0);
    EXPECT_EQ(std::count(hud->sounds.begin(), hud->sounds.end(), "wallhit"), 1);
    EXPECT_EQ(std::count(hud->sounds.begin(), hud->sounds.end(), "canhit"), 1);
    EXPECT_EQ(at(0, 0)->getNum(), 1);
    EXPECT_EQ(at(0, 1)->getNum(), 0);
    // The furball may come first in the pair.
    listener->furballList = {{mao, b}};
    rules->update(0);
    EXPECT_EQ(at(0, 1)->getNum(), 1);
    EXPECT_EQ(hud->furballsHit, (std::vector<MaoQiu*>{furball, furball}));
    for (const ContactListener::List* list :
         {&listener->wallList, &listener->collectorList, &listener->furballList}) {
        EXPECT_TRUE(list->empty());
    }
}

TEST_F(RulesScenario, WhenEveryCellIsTakenTheShotSettlesNowhere) {
    play(101);
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (!at(row, col)) hang("gem", {row, col}, 1);  // bodiless placeholders
        }
    }
    const std::size_t hanging = map->grid().bubbleList().size();
    ASSERT_EQ(hanging, static_cast<std::size_t>(kGridRows * kGridColumns - kGridRows / 2));
    engine::LogCapture log;
    ASSERT_TRUE(fireUp());
    EXPECT_EQ(log.count("no empty cell"), 1);
    EXPECT_EQ(map->grid().bubbleList().size(), hanging);
    EXPECT_EQ(hud->combos, std::vector<int>{0});
    EXPECT_EQ(shot->parent(), nullptr);
}

}  // namespace
}  // namespace game
