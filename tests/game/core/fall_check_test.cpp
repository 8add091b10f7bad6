// The fall check looks only where the grid changed, yet answers as a search of the whole grid
// does, whatever comes and goes between two checks and whether or not the caller takes the
// falling bubbles out.

#include <random>

#include "game/core/bubble.h"
#include "tests/game/core/rules_fixture.h"

namespace game {
namespace {

bool holding(const Bubble* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

// Every cell searched from row 0: the answer the fall check must give.
std::vector<RowCol> wholeGridSearch(const MapGrid& grid) {
    std::vector<bool> hangs(kGridCells, false);
    std::vector<RowCol> reached;
    for (int col = 0; col < columnsInRow(0); ++col) {
        if (holding(grid.bubbleAt(0, col))) {
            reached.push_back({0, col});
            hangs[col] = true;
        }
    }
    std::vector<RowCol> falling;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        std::vector<RowCol> around;
        GetAround(reached[i].row, reached[i].col, around);
        for (RowCol next : around) {
            const int index = next.row * kGridColumns + next.col;
            if (!hangs[index] && holding(grid.bubbleAt(next))) {
                hangs[index] = true;
                reached.push_back(next);
            }
        }
    }
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            const bool falls =
                reached.empty() ? holding(bubble) : bubble && !hangs[row * kGridColumns + col];
            if (falls) falling.push_back({row, col});
        }
    }
    return falling;
}

class FallCheckScenario : public RulesScenario {
protected:
    RowCol randomCell(std::mt19937& random, int rows) {
        const int row = std::uniform_int_distribution<int>(0, rows - 1)(random);
        return {row, std::uniform_int_distribution<int>(0, columnsInRow(row) - 1)(random)};
    }

    void placeAt(RowCol cell) {
        Bubble* bubble = Bubble::create(at(0, 0) ? at(0, 0)->data() : BUBBLE_DATA{}, map);
        ASSERT_NE(bubble, nullptr);
        map->bubbleLayer()->addChild(bubble);
        map->placeInGrid(bubble, cell);
    }
};

TEST_F(FallCheckScenario, AnswersAsAWholeGridSearchThroughRandomChanges) {
    play(104);
    std::mt19937 random(27);
    constexpr int kRows = 9;
    int answered = 0;  // checks that found something to fall
    for (int step = 0; step < 3000; ++step) {
        const RowCol cell = randomCell(random, kRows);
        Bubble* bubble = at(cell.row, cell.col);
        // Stretches where bubbles only come or hold on again, as after shots that take nothing:
        // the check may then trust what hung at the last one.
        const bool onlyGains = (step / 150) % 2 == 1;
        switch (random() % 6) {
            case 0:
            case 1:
                if (!bubble) placeAt(cell);
                break;
            case 2:
                if (bubble && !onlyGains) map->takeOutOfGrid(bubble);
                break;
            case 3:
                if (bubble && (!onlyGains || bubble->getIsWaitRemove()))
                    bubble->setIsWaitRemove(!bubble->getIsWaitRemove());
                break;
            case 4:
                if (bubble && (!onlyGains || bubble->getIsRemoving()))
                    bubble->setIsRemoving(!bubble->getIsRemoving());
                break;
            default: {
                // A check, its answer taken out of the grid or, now and then, left in it.
                const std::vector<RowCol> falling = rules->checkFallBubble();
                ASSERT_EQ(falling, wholeGridSearch(map->grid())) << "step " << step;
                answered += !falling.empty();
                if (random() % 3 == 0) break;
                for (RowCol gone : falling) map->takeOutOfGrid(at(gone.row, gone.col));
                ASSERT_EQ(rules->checkFallBubble(), wholeGridSearch(map->grid()));
            }
        }
        if (step % 500 == 0) {
            // Now and then row 0 lets go whole.
            for (int col = 0; col < columnsInRow(0); ++col) {
                if (Bubble* top = at(0, col)) top->setIsWaitRemove(true);
            }
        }
    }
    EXPECT_GT(answered, 100);
}

}  // namespace
}  // namespace game
