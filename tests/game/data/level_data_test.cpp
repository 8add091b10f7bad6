/*
 * Checks how a level's JSON file is turned into lists of bubbles, tiles and chances, star
 * thresholds, a goal and a ball count. Each test writes small level files, loads them by number
 * through the shared LevelData instance and inspects its fields. Later loads reuse that instance,
 * so the tests also settle what a failed or incomplete file does to the level already there.
 */
#include "game/data/level_data.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_content.h"

namespace game {
namespace {

// Complete entries are mixed with ones that lack a key: four bubbles load as three, two tiles as
// one and three chances as two.
const char* kFullLevel = R"({
  "bubble": [
    {"key": "red", "x": 0, "y": 3, "T": 9, "I": 1, "C": 2, "F": "cloud"},
    {"key": "blue", "x": 0, "y": 3, "F": "N"},
    {"x": 1, "y": 1, "F": "N"},
    {"key": "rock", "x": 2, "y": 4}
  ],
  "tile": [{"key": "star", "x": 5, "y": 6, "T": 1}, {"x": 1}],
  "sub": [{"key": "s", "x": 1, "y": 2, "T": 3}],
  "ObjChance": [{"Key": "red", "P": 30}, {"P": 5}, {"Key": "blue"}],
  "Star": {"star1": 100, "star2": 200, "star3": 300},
  "LevelType": {"Type": 1, "Number": 12, "Key": "red"},
  "BallNumber": 25
})";

class Levels : public ::testing::Test {
protected:
    // The instance outlives a single test, so it is dropped here to keep one test's level out of
    // the next.
    void TearDown() override { LevelData::destroyInstance(); }
    LevelData& level() { return *LevelData::getInstance(); }
    testing_support::TempContent content;
};

TEST_F(Levels, ReadsEveryListAndValueInFileOrder) {
    content.write("Level/Level_1.json", kFullLevel);
    ASSERT_TRUE(level().InitLveleData(1));
    // The entry without "key" is skipped; both entries for cell 0,3 stay, in order.
    ASSERT_EQ(level().bubbles.size(), 3u);
    // This refers into the bubbles vector, so no other level may be loaded while it is in use.
    const LEVELDATA& red = level().bubbles[0];
    EXPECT_EQ(red.key, "red");
    EXPECT_EQ(red.x, 0);
    EXPECT_EQ(red.y, 3);
    EXPECT_EQ(red.T, 9);
    EXPECT_EQ(red.I, 1);
    EXPECT_EQ(red.C, 2);
    EXPECT_EQ(red.F, "cloud");
    EXPECT_EQ(level().bubbles[1].key, "blue");
    EXPECT_EQ(level().bubbles[1].I, 0);  // absent "I" and "C" read as 0
    EXPECT_EQ(level().bubbles[1].C, 0);
    EXPECT_EQ(level().bubbles[2].F, "N");  // absent "F" is no overlay

    ASSERT_EQ(level().tiles.size(), 1u);
    EXPECT_EQ(level().tiles[0].key, "star");
    EXPECT_EQ(level().tiles[0].x, 5);
    EXPECT_EQ(level().tiles[0].y, 6);
    ASSERT_EQ(level().subs.size(), 1u);
    ASSERT_EQ(level().objChances.size(), 2u);
    EXPECT_EQ(level().objChances[0].Key, "red");
    EXPECT_EQ(level().objChances[0].P, 30);
    EXPECT_FALSE(level().objChances[0].found);
    EXPECT_EQ(level().objChances[1].Key, "blue");
    EXPECT_EQ(level().star1, 100);
    EXPECT_EQ(level().star2, 200);
    EXPECT_EQ(level().star3, 300);
    EXPECT_EQ(level().goalType, GoalKind::BubblesOfArmature);
    EXPECT_EQ(level().goalNumber, 12);
    EXPECT_EQ(level().goalKey, "red");
    EXPECT_EQ(level().ballNumber, 25);
}

// Level 1 loads first so that there is something to lose. Files 2 to 5 are cut off early, rooted
// in an array, nested 100000 deep and empty; number 6 is not written at all.
TEST_F(Levels, UnreadableFilesLeaveThePreviousLevel) {
    content.write("Level/Level_1.json", kFullLevel);
    content.write("Level/Level_2.json", R"({"bubble": [{"key": "red", "x": 0, "y": 0)");
    content.write("Level/Level_3.json", R"([{"bubble": []}])");
    content.write("Level/Level_4.json", std::string(100000, '[') + std::string(100000, ']'));
    content.write("Level/Level_5.json", "");
    ASSERT_TRUE(level().InitLveleData(1));
    for (int broken : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(level().InitLveleData(broken));
        EXPECT_EQ(level().bubbles.size(), 3u);
        EXPECT_EQ(level().tiles.size(), 1u);
        EXPECT_EQ(level().objChances.size(), 2u);
        EXPECT_EQ(level().goalKey, "red");
        EXPECT_EQ(level().ballNumber, 25);
    }
}

// The second load succeeds because its root is an object, even though both members have the wrong
// type. Nothing of level 1 may survive it, and the absent goal type falls back to BottomObjects.
TEST_F(Levels, MissingMembersEmptyTheListsAndZeroTheNumbers) {
    content.write("Level/Level_1.json", kFullLevel);
    content.write("Level/Level_2.json", R"({"bubble": {"key": "red"}, "tile": 3})");
    ASSERT_TRUE(level().InitLveleData(1));
    ASSERT_TRUE(level().InitLveleData(2));
    EXPECT_TRUE(level().bubbles.empty());  // not an array
    EXPECT_TRUE(level().tiles.empty());
    EXPECT_TRUE(level().subs.empty());
    EXPECT_TRUE(level().objChances.empty());
    EXPECT_EQ(level().star1 + level().star2 + level().star3, 0);
    EXPECT_EQ(level().goalType, GoalKind::BottomObjects);
    EXPECT_EQ(level().goalNumber, 0);
    EXPECT_EQ(level().goalKey, "");
    EXPECT_EQ(level().ballNumber, 0);
}

// A mistyped value costs only itself, not its entry or the file. Even 1e2 gives 0, though it
// equals 100, and so does 4294967296, which is 2 to the power 32 and too large for a 32-bit int.
TEST_F(Levels, NumbersThatAreNotIntegersReadAsZero) {
    content.write("Level/Level_1.json", R"({
      "bubble": [{"key": "red", "x": 1.5, "y": "2", "I": 1e2, "C": 4294967296, "F": 7}],
      "LevelType": {"Type": 2, "Number": 3, "Key": 5},
      "BallNumber": -4
    })");
    ASSERT_TRUE(level().InitLveleData(1));
    ASSERT_EQ(level().bubbles.size(), 1u);
    const LEVELDATA& red = level().bubbles[0];
    EXPECT_EQ(red.x, 0);
    EXPECT_EQ(red.y, 0);
    EXPECT_EQ(red.I, 0);
    EXPECT_EQ(red.C, 0);
    EXPECT_EQ(red.F, "N");
    EXPECT_EQ(level().goalKey, "");
    EXPECT_EQ(level().goalNumber, 3);
    // Negative integers pass through unchanged, so a loaded count is not guaranteed to be
    // positive.
    EXPECT_EQ(level().ballNumber, -4);
}

}  // namespace
}  // namespace game
