// Every shipped level read through the game's own reader and checked for what would break it in
// play: unknown keys, cells outside the grid or taken twice, bubbles hanging from nothing, gems
// without their pieces, a launcher pool it cannot use, goals that cannot be reached, and levels
// missing from the level map or the configuration.
#include <gtest/gtest.h>

#include "tests/game/data/shipped_tables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/file_access.h"
#include "game/core/grid.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "support/log_capture.h"

namespace game {
namespace {

using Cell = std::pair<int, int>;

struct ShippedLevel {
    int number = 0;
    bool read = false;
    LevelData data;
    std::vector<std::string> complaints;  // log lines written while reading it
};

class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        oldRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        ReadTables();
        int count = UiConfig::getInstance()->getMaxConfigLevel("Level/Level_%d.json");
        for (int number = 1; number <= count; ++number) {
            engine::LogCapture log;
            ShippedLevel level;
            level.number = number;
            level.read = LevelData::getInstance()->InitLveleData(number);
            level.data = *LevelData::getInstance();
            level.complaints = log.lines();
            levels_.push_back(level);
        }
    }
    static void TearDownTestSuite() {
        levels_.clear();
        ForgetTables();
        engine::FileAccess::shared().setContentRoot(oldRoot_);
    }

    static const UiConfig& config() { return *UiConfig::getInstance(); }

    // The catalogue row with exactly this key, or null: the game's own look-up would hand out
    // the last row for an unknown key and hide the typo.
    static const BUBBLE_DATA* bubbleKind(const std::string& key) {
        for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
            if (row.key == key) return &row;
        }
        return nullptr;
    }
    static std::optional<BubbleKind> kindOf(const std::string& key) {
        const BUBBLE_DATA* row = bubbleKind(key);
        return row ? std::optional<BubbleKind>(row->kind) : std::nullopt;
    }
    // A colour the launcher can load: an ordinary bubble drawn as one of the coloured bubbles
    // (the cat and the skill bubbles are ordinary kinds too, but no colour).
    static bool isColour(const std::string& key) {
        const BUBBLE_DATA* row = bubbleKind(key);
        return row && row->kind == BubbleKind::Ordinary && row->armName.rfind("bubble_", 0) == 0;
    }

    static std::map<Cell, const LEVELDATA*> cellsOf(const LevelData& level) {
        std::map<Cell, const LEVELDATA*> cells;
        for (const LEVELDATA& bubble : level.bubbles)
            cells.emplace(Cell{bubble.x, bubble.y}, &bubble);
        return cells;
    }
    static std::vector<Cell> around(Cell cell) {
        std::vector<RowCol> found;
        GetAround(cell.first, cell.second, found);
        std::vector<Cell> out;
        for (RowCol n : found) out.push_back({n.row, n.col});
        return out;
    }
    static bool inPool(const LevelData& level, const std::string& key) {
        for (const ObjChance& chance : level.objChances)
            if (chance.Key == key) return true;
        return false;
    }

    static std::vector<ShippedLevel> levels_;
    static std::string oldRoot_;
};
std::vector<ShippedLevel> ShippedLevels::levels_;
std::string ShippedLevels::oldRoot_;

TEST_F(ShippedLevels, EveryLevelIsReadWithoutAComplaintAndListedEverywhere) {
    int count = static_cast<int>(levels_.size());
    ASSERT_GE(count, 24);
    EXPECT_EQ(config().levelCount, count);
    for (const ShippedLevel& shipped : levels_) {
        EXPECT_TRUE(shipped.read) << "level " << shipped.number;
        for (const std::string& line : shipped.complaints)
            ADD_FAILURE() << "level " << shipped.number << ": " << line;
    }

    // One map button per level, in order, on a page of the map.
    const auto& points = LevelMapData::ShareLevelMapData()->GetUserLevelData();
    ASSERT_EQ(static_cast<int>(points.size()), count);
    for (int index = 0; index < count; ++index) {
        const UserLevelData& point = points[index];
        EXPECT_EQ(point.id, index + 1);
        EXPECT_TRUE(point.page >= 1 && point.page <= LevelMapData::kPageCount) << point.id;
        EXPECT_TRUE(point.x > 0 && point.x < 720 && point.y > 0 && point.y < 1280) << point.id;
    }

    // Tutorials only for levels that exist, one each, never empty; the first level has one.
    std::set<int> taught;
    for (const GUIDPARAM& guide : config().guid_param) {
        EXPECT_TRUE(guide.level >= 1 && guide.level <= count) << guide.level;
        EXPECT_TRUE(taught.insert(guide.level).second) << "two tutorials for " << guide.level;
        EXPECT_FALSE(guide.picarray.empty()) << guide.level;
    }
    EXPECT_TRUE(config().getHaveGuid(1));
}

TEST_F(ShippedLevels, CellsHoldKnownKindsInsideTheGridOnceEach) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        std::set<Cell> cells;
        bool bottomRowGap = false, bottomRowUsed = false;
        for (const LEVELDATA& bubble : level.bubbles) {
            EXPECT_NE(bubbleKind(bubble.key), nullptr) << bubble.key;
            EXPECT_TRUE(IsValidPos(bubble.x, bubble.y)) << bubble.x << "," << bubble.y;
            EXPECT_TRUE(cells.insert({bubble.x, bubble.y}).second)
                << "two bubbles at " << bubble.x << "," << bubble.y;
            if (bubble.F != "N") {
                EXPECT_EQ(UpData::SharedUpDate()->GetUpDateByKey(bubble.F).key, bubble.F);
            }
            bottomRowUsed = bottomRowUsed || bubble.x == kGridRows - 1;
        }
        for (int col = 0; col < columnsInRow(kGridRows - 1); ++col)
            bottomRowGap = bottomRowGap || !cells.count({kGridRows - 1, col});
        // A shot that touches a full last row would find no empty cell near it.
        EXPECT_TRUE(!bottomRowUsed || bottomRowGap);

        std::set<Cell> tiles;
        for (const DOWNDATA& tile : level.tiles) {
            EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey(tile.key).key, tile.key);
            // An object with no bubble over it would count as collected before the first shot.
            EXPECT_TRUE(cells.count({tile.x, tile.y})) << "tile at " << tile.x << "," << tile.y;
            EXPECT_TRUE(tiles.insert({tile.x, tile.y}).second) << tile.x << "," << tile.y;
        }
    }
}

TEST_F(ShippedLevels, EveryBubbleHangsFromTheTopRow) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        std::map<Cell, const LEVELDATA*> cells = cellsOf(level);
        std::vector<Cell> held;
        for (const auto& [cell, bubble] : cells)
            if (cell.first == 0) held.push_back(cell);
        std::set<Cell> reached(held.begin(), held.end());
        while (!held.empty()) {
            Cell cell = held.back();
            held.pop_back();
            for (Cell n : around(cell))
                if (cells.count(n) && reached.insert(n).second) held.push_back(n);
        }
        for (const auto& [cell, bubble] : cells) {
            EXPECT_TRUE(reached.count(cell))
                << bubble->key << " at " << cell.first << "," << cell.second << " would fall";
        }
    }
}

TEST_F(ShippedLevels, GemsSitAmongTheirSixPiecesInAColourOfThePool) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        std::map<Cell, const LEVELDATA*> cells = cellsOf(level);
        std::set<Cell> claimed;
        for (const auto& [cell, bubble] : cells) {
            if (kindOf(bubble->key) != BubbleKind::Gem || bubble->I != 0) continue;
            std::vector<Cell> ring = around(cell);
            EXPECT_EQ(ring.size(), 6u) << "gem at " << cell.first << "," << cell.second;
            std::set<int> pieces;
            for (Cell n : ring) {
                auto piece = cells.find(n);
                if (piece == cells.end() || piece->second->key != bubble->key) {
                    ADD_FAILURE() << "gem at " << cell.first << "," << cell.second
                                  << " lacks its piece at " << n.first << "," << n.second;
                    continue;
                }
                pieces.insert(piece->second->I);
                EXPECT_EQ(piece->second->C, bubble->C);
                EXPECT_TRUE(claimed.insert(n).second)
                    << "two gems share " << n.first << "," << n.second;
            }
            EXPECT_EQ(pieces, (std::set<int>{1, 2, 3, 4, 5, 6}));
            // Only a shot of the gem's colour breaks it; the launcher must be able to load one.
            bool colourInPool = false;
            for (const ObjChance& chance : level.objChances) {
                const BUBBLE_DATA* row = bubbleKind(chance.Key);
                colourInPool = colourInPool || (row && std::stoi(row->colorText) == bubble->C);
            }
            EXPECT_TRUE(colourInPool) << "gem colour " << bubble->C;
        }
        for (const auto& [cell, bubble] : cells) {
            if (kindOf(bubble->key) == BubbleKind::Gem && bubble->I != 0) {
                EXPECT_TRUE(claimed.count(cell))
                    << "gem piece at " << cell.first << "," << cell.second << " has no centre";
            }
        }
    }
}

TEST_F(ShippedLevels, PoolsOfferOnlyColoursThatHangInTheLevel) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        ASSERT_FALSE(level.objChances.empty());
        std::set<std::string> hanging, pool;
        for (const LEVELDATA& bubble : level.bubbles) hanging.insert(bubble.key);
        for (const ObjChance& chance : level.objChances) {
            EXPECT_TRUE(isColour(chance.Key)) << chance.Key;
            EXPECT_TRUE(hanging.count(chance.Key)) << chance.Key << " hangs nowhere";
            EXPECT_TRUE(pool.insert(chance.Key).second) << chance.Key << " twice";
        }
    }
}

TEST_F(ShippedLevels, GoalsCanBeReached) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        EXPECT_GT(level.goalNumber, 0);
        bool look = false;
        for (const GOALMAP& goal : config().goalmaps) look = look || goal.key == level.goalKey;
        EXPECT_TRUE(look) << "no goal picture for " << level.goalKey;

        switch (level.goalType) {
            case GoalKind::BottomObjects: {  // objects under cells: every one must be there to
                                             // uncover
                EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey(level.goalKey).key,
                          level.goalKey);
                int objects = 0;
                for (const DOWNDATA& tile : level.tiles) objects += tile.key == level.goalKey;
                EXPECT_GE(objects, level.goalNumber);
                break;
            }
            case GoalKind::BubblesOfArmature: {  // bubbles of one look, counted only when they
                                                 // burst, never when they fall
                const BUBBLE_DATA* goal = bubbleKind(level.goalKey);
                ASSERT_NE(goal, nullptr) << level.goalKey;
                EXPECT_EQ(goal->kind, BubbleKind::Ordinary);
                if (inPool(level, level.goalKey)) break;  // the launcher brings more to match
                std::set<int> lightningRows;
                for (const LEVELDATA& bubble : level.bubbles)
                    if (kindOf(bubble.key) == BubbleKind::Lightning) lightningRows.insert(bubble.x);
                int present = 0;
                for (const LEVELDATA& bubble : level.bubbles) {
                    const BUBBLE_DATA* row = bubbleKind(bubble.key);
                    if (!row || row->armName != goal->armName) continue;
                    ++present;
                    // Nothing else the player can load bursts them: they need a lightning row.
                    EXPECT_TRUE(lightningRows.count(bubble.x))
                        << bubble.key << " at " << bubble.x << "," << bubble.y;
                }
                EXPECT_GE(present, level.goalNumber);
                break;
            }
            case GoalKind::Gems: {  // gems, counted by their centre piece
                EXPECT_EQ(kindOf(level.goalKey), BubbleKind::Gem);
                int gems = 0;
                for (const LEVELDATA& bubble : level.bubbles)
                    gems += kindOf(bubble.key) == BubbleKind::Gem && bubble.I == 0;
                EXPECT_GE(gems, level.goalNumber);
                break;
            }
            default:
                ADD_FAILURE() << "goal kind " << static_cast<int>(level.goalType);
        }
    }
}

TEST_F(ShippedLevels, StarThresholdsRiseAndShotsAreGiven) {
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        EXPECT_TRUE(0 < level.star1 && level.star1 < level.star2 && level.star2 < level.star3)
            << level.star1 << " " << level.star2 << " " << level.star3;
        EXPECT_GT(level.ballNumber, 0);
    }
}

// The levels as a whole show the player every rule: each special kind, clouds, each goal kind,
// a map tall enough to scroll at the start, and one that reaches the last row of the grid.
TEST_F(ShippedLevels, TogetherTheyUseEveryRule) {
    std::set<BubbleKind> kinds;
    std::set<GoalKind> goals;
    bool clouds = false;
    int deepest = 0;
    for (const ShippedLevel& shipped : levels_) {
        if (!shipped.read) continue;  // reported by the first test
        SCOPED_TRACE("level " + std::to_string(shipped.number));
        const LevelData& level = shipped.data;
        goals.insert(level.goalType);
        for (const LEVELDATA& bubble : level.bubbles) {
            if (const auto kind = kindOf(bubble.key)) kinds.insert(*kind);
            clouds = clouds || bubble.F != "N";
            deepest = std::max(deepest, bubble.x);
        }
    }
    EXPECT_EQ(kinds,
              (std::set<BubbleKind>{BubbleKind::Ordinary, BubbleKind::Air, BubbleKind::Lightning,
                                    BubbleKind::Rock, BubbleKind::BlackHole, BubbleKind::WoodenBox,
                                    BubbleKind::Gem}));
    EXPECT_EQ(goals, (std::set<GoalKind>{GoalKind::BottomObjects, GoalKind::BubblesOfArmature,
                                         GoalKind::Gems}));
    EXPECT_TRUE(clouds);
    EXPECT_EQ(deepest, kGridRows - 1);
}

}  // namespace
}  // namespace game
