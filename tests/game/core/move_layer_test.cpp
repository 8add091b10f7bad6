// The scrolling: building the grid, the opening scroll, following the lowest bubble, and the
// bodies of bubbles in and out of range.

#include <algorithm>
#include <random>

#include "game/core/bubble_down.h"
#include "game/core/move_layer_utility.h"
#include "tests/game/core/shooter_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

void clearRows(MapLayer* map, int fromRow, int toRow) {
    for (Bubble* bubble : std::vector<Bubble*>(map->grid().bubbleList())) {
        const int row = bubble->getRowIndex();
        if (row < fromRow || row > toRow) continue;
        map->takeOutOfGrid(bubble);
        bubble->removeBubble2();
    }
}

// The lowest-bubble search over every cell in row-major order, as it stands in the rules.
float lowestByEveryCell(const MapLayer& map, int& lowestRow) {
    const MapGrid& grid = map.grid();
    const float offsetY = map.offsetY();
    float best = MoveLayerUtility::kNoBubble;
    lowestRow = 0;
    std::vector<RowCol> around;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            if (!bubble || !bubble->armature()) continue;
            const float y = bubble->armature()->position().y + offsetY;
            if (!(y < best)) continue;
            best = y;
            lowestRow = row;
            if (bubble->data().armFileCount <= 0 && bubble->data().kind != BubbleKind::Gem)
                continue;
            around.clear();
            GetAround(row, col, around);
            for (const RowCol& n : around) {
                const float c = map.getPosByRowAndCol(n.row, n.col).y;
                if (grid.bubbleAt(n) && c + offsetY < best) {
                    best = c;
                    lowestRow = n.row;
                }
            }
        }
    }
    return best;
}

// The search starts low down and keeps what the rows above can find up to date: it must answer
// as the scan of every cell does, whatever moves, comes or goes, on a tall map scrolled up (level
// 5) and on a short one whose offset lets a gem's neighbour cells count (level 1).
class LowestBubbleSearch : public ShooterScenario, public testing::WithParamInterface<int> {};

TEST_P(LowestBubbleSearch, FindsWhatTheScanOfEveryCellFinds) {
    start(GetParam());
    ASSERT_TRUE(runUntilReady(3000));
    MoveLayerUtility* search = map->moveLayer()->utility();
    std::mt19937 random(15);
    auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    int lowest = search->lowestRow();
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        // Mostly near the lowest row, where the answer changes hands.
        const RowCol cell(std::clamp(lowest + pick(-6, 2), 0, kGridRows - 1), pick(0, 9));
        Bubble* bubble = map->grid().bubbleAt(cell);
        switch (pick(0, 5)) {
            case 0:
            case 1:  // an armature dips, as a struck one does, by up to four rows
                if (bubble && bubble->armature()) {
                    const Vec2 at = bubble->armature()->position();
                    bubble->armature()->setPosition(at.x, at.y - pick(0, 230));
                }
                break;
            case 2:  // one goes
                if (bubble) {
                    map->takeOutOfGrid(bubble);
                    bubble->removeBubble2();
                }
                break;
            case 3:  // a gem, which spreads over its neighbours, or a plain bubble, comes
                if (!bubble) hang(pick(0, 1) ? "gem" : "blue", cell);
                break;
            default:
                runner.runFrame();
        }
        int expectedRow = 0;
        const float expected = lowestByEveryCell(*map, expectedRow);
        EXPECT_EQ(search->getLowestY(), expected);
        EXPECT_EQ(search->lowestRow(), expectedRow);
        lowest = expectedRow;
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, LowestBubbleSearch, testing::Values(5, 1));

TEST_F(ShooterScenario, BandOfTheLowestBubbleOnATallScreen) {
    start(1);
    EXPECT_EQ(map->moveLayer()->lowerLimit(), 610);
    EXPECT_EQ(map->moveLayer()->upperLimit(), 670);
}

TEST_F(ShooterScenario, LevelInsideTheBandOpensAtOnce) {
    start(1);
    MoveLayer* scroll = map->moveLayer();
    EXPECT_TRUE(scroll->getOpeningDone());
    EXPECT_FALSE(scroll->getIsMoving());
    EXPECT_NE(map->boundsBody(), nullptr);
    EXPECT_EQ(hud->furballTools, 1);
    EXPECT_FALSE(map->getMapReady());
    runner.runSeconds(0.45);
    EXPECT_FALSE(map->getMapReady());
    runner.runSeconds(0.1);
    EXPECT_TRUE(map->getMapReady());
    EXPECT_NE(map->getShootingBubble(), nullptr);
}

TEST_F(ShooterScenario, TallLevelOpensWithAScrollWithoutBodies) {
    start(2);
    MoveLayer* scroll = map->moveLayer();
    ASSERT_TRUE(scroll->isOpeningScroll());
    EXPECT_FLOAT_EQ(scroll->getStep(), 0.3f);
    EXPECT_EQ(map->boundsBody(), nullptr);
    for (const Bubble* bubble : map->grid().bubbleList()) {
        EXPECT_EQ(bubble->GetBody(), nullptr);
        EXPECT_NE(bubble->armature(), nullptr);
    }
    const float layerY = map->bubbleLayer()->position().y;
    runner.runFrames(10);
    EXPECT_NEAR(map->bubbleLayer()->position().y - layerY, 10 * 9.6f, 0.5f);
    // A touch hurries the scroll; lifting the finger sets the ordinary step.
    runner.touchDown({360, 800});
    runner.runFrame();
    EXPECT_FLOAT_EQ(scroll->getStep(), 0.3f * 5.5f);
    runner.touchUp({360, 800});
    runner.runFrame();
    EXPECT_FLOAT_EQ(scroll->getStep(), 0.1f);
    EXPECT_FALSE(map->getMapReady());

    int frames = 0;
    while (!scroll->getOpeningDone() && frames++ < 2000) runner.runFrame();
    ASSERT_TRUE(scroll->getOpeningDone());
    EXPECT_GE(scroll->lowestY(), scroll->lowerLimit());
    ASSERT_NE(map->boundsBody(), nullptr);
    EXPECT_EQ(hud->furballTools, 1);
    // Only the rows in range show, and they take their bodies over the next frames, a row's
    // worth a frame, before the launcher comes; the others stay hidden without one. (A tall
    // level's two thousand bodies made and dropped again, and then the band's made in one
    // frame with all their contacts, were that frame's spike.)
    auto inRange = [](const Bubble* bubble) {
        return bubble->getRowIndex() >= 44 - MoveLayer::kBodyRows;
    };
    auto bodies = [this] {
        std::size_t count = 0;
        for (const Bubble* bubble : map->grid().bubbleList()) count += bubble->GetBody() != nullptr;
        return count;
    };
    std::size_t waiting = 0;
    for (const Bubble* bubble : map->grid().bubbleList()) {
        EXPECT_EQ(bubble->GetBody(), nullptr) << bubble->getRowIndex();
        EXPECT_EQ(bubble->armature()->isVisible(), inRange(bubble)) << bubble->getRowIndex();
        waiting += inRange(bubble);
    }
    ASSERT_GT(waiting, MoveLayer::kOpeningBodiesPerFrame);  // more than one frame's worth
    // Shown all along, each on its cell in the layer (or as near as its new body has settled).
    auto expectOnTheirCells = [this, &inRange] {
        for (const Bubble* bubble : map->grid().bubbleList()) {
            if (!inRange(bubble)) continue;
            const Vec2 cell = map->getPosByRowAndCol(bubble->getRowIndex(), 0);
            ASSERT_NEAR(bubble->armature()->position().y, cell.y - map->offsetY(), 2)
                << bubble->getRowIndex();
        }
    };
    expectOnTheirCells();
    for (std::size_t given = 0; given < waiting;) {
        runner.runFrame();
        const std::size_t now = bodies();
        ASSERT_GT(now, given);
        EXPECT_LE(now - given, MoveLayer::kOpeningBodiesPerFrame);
        given = now;
        expectOnTheirCells();
    }
    for (const Bubble* bubble : map->grid().bubbleList()) {
        EXPECT_EQ(bubble->GetBody() != nullptr, inRange(bubble)) << bubble->getRowIndex();
    }
    // The lowest row's bodies sit on their cells.
    const Bubble* lowest = map->grid().bubbleAt(44, 0);
    ASSERT_NE(lowest->GetBody(), nullptr);
    const Vec2 cell = map->getPosByRowAndCol(44, 0);
    EXPECT_NEAR(toPoints(lowest->GetBody()->GetPosition()).y, cell.y, 1e-3);
    EXPECT_FALSE(map->getMapReady());
    runner.runSeconds(0.55);
    EXPECT_TRUE(map->getMapReady());
}

TEST_F(ShooterScenario, TheOpeningScrollShowsOnlyTheRowsInSight) {
    start(2);
    MoveLayer* scroll = map->moveLayer();
    const float height = engine::Director::shared().visibleSize().height;
    int hidden = 0;
    int shownLater = 0;  // hidden bubbles that came into sight
    std::vector<bool> wasShown(map->grid().bubbleList().size(), true);
    for (int frame = 0; !scroll->getOpeningDone() && frame < 2000; ++frame) {
        const auto& bubbles = map->grid().bubbleList();
        ASSERT_EQ(bubbles.size(), wasShown.size());
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            const engine::Armature* look = bubbles[i]->armature();
            // Where it is drawn, give or take the margin for looks wider than a cell.
            const float y = look->parent()->convertToWorldSpace(look->position()).y;
            const bool inSight =
                y >= -MoveLayer::kSightMargin + 1 && y <= height + MoveLayer::kSightMargin - 1;
            const bool outOfSight =
                y < -MoveLayer::kSightMargin - 1 || y > height + MoveLayer::kSightMargin + 1;
            if (inSight || outOfSight) {
                ASSERT_EQ(look->isVisible(), inSight) << bubbles[i]->getRowIndex();
            }
            // Hidden for a whole frame, its look costs nothing per frame.
            if (!look->isVisible() && !wasShown[i]) {
                ASSERT_TRUE(engine::Director::shared().scheduler().isUpdateAsleep(look));
            }
            hidden += !look->isVisible();
            shownLater += look->isVisible() && !wasShown[i];
            wasShown[i] = look->isVisible();
        }
        runner.runFrame();
    }
    ASSERT_TRUE(scroll->getOpeningDone());
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shownLater, 0);
}

TEST_F(ShooterScenario, OnlyTheLowestTwelveRowsKeepBodies) {
    start(5);
    ASSERT_TRUE(runUntilReady(3000));
    const int lowest = map->moveLayer()->lowestRow();
    EXPECT_EQ(lowest, 39);
    auto bodied = [this](int row) {
        const Bubble* bubble = map->grid().bubbleAt(row, 0);
        return bubble->GetBody() != nullptr && bubble->getIsShow() && !bubble->getIsSleep();
    };
    EXPECT_FALSE(bodied(26));
    EXPECT_TRUE(map->grid().bubbleAt(26, 0)->getIsSleep());
    EXPECT_FALSE(map->grid().bubbleAt(26, 0)->armature()->isVisible());
    EXPECT_TRUE(bodied(27));
    EXPECT_TRUE(bodied(39));
    // A bubble placed far above the band, which stays where it is, loses its body too.
    Bubble* old = map->grid().bubbleAt(10, 0);
    const std::string key = old->data().key;
    map->takeOutOfGrid(old);
    old->removeBubble2();
    Bubble* placed = hang(key, RowCol(10, 0));
    ASSERT_NE(placed->GetBody(), nullptr);
    runner.runFrame();
    EXPECT_EQ(map->moveLayer()->lowestRow(), lowest);
    EXPECT_FALSE(bodied(10));
    // Clearing the lowest rows brings the upper ones back into range.
    clearRows(map, 20, 39);
    runner.runSeconds(1);
    EXPECT_EQ(map->moveLayer()->lowestRow(), 19);
    EXPECT_FALSE(bodied(6));
    EXPECT_TRUE(bodied(7));
    EXPECT_TRUE(bodied(19));
}

TEST_F(ShooterScenario, ClearedLowRowsBringTheMapDownToThePanelAtMost) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    clearRows(map, 11, 11);
    // Only row 0 is left, far above the band: the map comes down until the top panel stops it.
    runner.runSeconds(3);
    const float limit = -(hud->panelHeight + 30);
    EXPECT_LE(map->offsetY(), limit);
    EXPECT_GT(map->offsetY(), limit - 3.3f);
    EXPECT_FALSE(map->moveLayer()->getIsMoving());
    EXPECT_FLOAT_EQ(map->bubbleLayer()->position().y, map->offsetY());
    clearRows(map, 0, 0);
    EXPECT_FLOAT_EQ(map->moveLayer()->getLowestY(), MoveLayerUtility::kNoBubble);
}

TEST_F(ShooterScenario, NoScrollWhileARemovalWaits) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* waiting = map->grid().bubbleAt(0, 0);
    map->takeOutOfGrid(waiting);   // as the rules do before a removal
    waiting->setIRemoveIndex(30);  // starts 2.1 seconds from now
    waiting->removeBubble();
    clearRows(map, 11, 11);
    runner.runSeconds(1);
    EXPECT_FLOAT_EQ(map->offsetY(), 0);
    runner.runSeconds(2);
    EXPECT_LT(map->offsetY(), 0);
}

TEST_F(ShooterScenario, LevelEntriesOutsideTheGridOrOnATakenCellAreSkipped) {
    engine::LogCapture log;
    start(4);
    EXPECT_EQ(log.count("outside the grid"), 4);
    EXPECT_EQ(log.count("the cell is taken"), 1);
    EXPECT_EQ(map->grid().bubbleList().size(), 13u);
    EXPECT_EQ(map->grid().bubbleAt(11, 4)->data().key, "red");
    // The object under (11, 4) sits on its cell, above the map's floor of objects.
    const BubbleDown* star = map->grid().downAt(11, 4);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent(), map);
    EXPECT_EQ(star->zOrder(), kZBottomObject);
    EXPECT_EQ(star->position(), map->getPosByRowAndCol(11, 4));
    // The cloud overlay rides on its bubble's armature.
    const Bubble* cloudy = map->grid().bubbleAt(11, 6);
    ASSERT_NE(cloudy->overlay(), nullptr);
    EXPECT_TRUE(cloudy->getIsFunction());
    EXPECT_EQ(cloudy->overlay()->parent(), cloudy->armature());
    EXPECT_EQ(cloudy->overlay()->zOrder(), 6000);
}

}  // namespace
}  // namespace game
