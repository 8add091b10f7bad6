// bubblesim play's line per tap on a fixture level: three reds hang in row 2 (columns 4 to 6)
// under two full blue rows, with a blue at (3, 6) that hangs from the reds alone; the launcher
// only ever loads red.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

using ShotLines = SimRun;

struct Expected {
    const char* touch;
    bool fired;
    int targetRow;  // -1: no target
    int targetCol;
    int removed;
    int fell;
    int combo;
    int shotsLeft;
};

// The grid's bubbles as "row,col,key" texts.
std::vector<std::string> gridOf(const rapidjson::Value& end) {
    std::vector<std::string> cells;
    for (const rapidjson::Value& cell : end["grid"].GetArray()) {
        cells.push_back(std::to_string(cell["row"].GetInt()) + "," +
                        std::to_string(cell["col"].GetInt()) + "," + cell["key"].GetString());
    }
    return cells;
}

TEST_F(ShotLines, EachTapSaysWhatItsShotDid) {
    const Expected cases[] = {
        // Straight up into the reds, a little left of the middle and dead centre: either way the
        // shot joins all three, and the blue below them falls.
        {"350,900", true, 3, 4, 4, 1, 1, 9},
        {"360,900", true, 3, 5, 4, 1, 1, 9},
        // Up and left into the blues: it settles there and clears nothing.
        {"60,900", true, 3, 0, 0, 0, 0, 9},
        // Below the launcher: nothing is fired.
        {"360,200", false, -1, -1, 0, 0, 0, 10},
    };
    std::vector<std::string> hashes;
    for (const Expected& c : cases) {
        ASSERT_EQ(run({"play", "--level", "1", "--touch", c.touch}), 0) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_EQ(parsed.size(), 2u) << out.str();
        const rapidjson::Value& shot = parsed[0];
        SCOPED_TRACE(c.touch);
        EXPECT_STREQ(shot["event"].GetString(), "shot");
        EXPECT_EQ(shot["index"].GetInt(), 0);
        EXPECT_EQ(shot["fired"].GetBool(), c.fired);
        if (c.targetRow < 0) {
            EXPECT_TRUE(shot["target"].IsNull());
            EXPECT_TRUE(shot["key"].IsNull());
        } else {
            ASSERT_TRUE(shot["target"].IsArray());
            EXPECT_EQ(shot["target"][0].GetInt(), c.targetRow);
            EXPECT_EQ(shot["target"][1].GetInt(), c.targetCol);
            EXPECT_STREQ(shot["key"].GetString(), "red");
        }
        EXPECT_EQ(shot["removed"].GetInt(), c.removed);
        EXPECT_EQ(shot["fell"].GetInt(), c.fell);
        EXPECT_EQ(shot["combo"].GetInt(), c.combo);
        EXPECT_EQ(shot["shots_left"].GetInt(), c.shotsLeft);
        // Five points a red, and the jar's points for the blue that fell.
        if (c.removed > 0) {
            EXPECT_GT(shot["score"].GetInt(), 4 * 5);
        } else {
            EXPECT_EQ(shot["score"].GetInt(), 0);
        }
        const std::string hash = shot["hash"].GetString();
        EXPECT_EQ(hash.size(), 16u);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
        hashes.push_back(hash);

        const rapidjson::Value& end = parsed[1];
        EXPECT_STREQ(end["event"].GetString(), "end");
        EXPECT_STREQ(end["result"].GetString(), "playing");
        EXPECT_EQ(end["shots_left"].GetInt(), c.shotsLeft);
        EXPECT_EQ(end["score"].GetInt(), shot["score"].GetInt());
        // The run ends once the board rests after the shot: within a few seconds.
        EXPECT_LT(end["frames"].GetInt(), 5 * 60);
        const std::vector<std::string> grid = gridOf(end);
        const bool redsLeft = std::any_of(grid.begin(), grid.end(), [](const std::string& cell) {
            return cell.find("red") != std::string::npos;
        });
        EXPECT_EQ(redsLeft, c.removed == 0);
        if (c.removed > 0) {
            EXPECT_EQ(grid.size(), 25u);  // the blue rows and row 2's blues
        }
    }
    // Two shots that leave the same board leave the same hash; the others differ.
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0], hashes[2]);
    EXPECT_NE(hashes[2], hashes[3]);
}

TEST_F(ShotLines, TouchesAreMapLayerPointsOnAnyScreen) {
    // A wider screen centres the 720-point field; the same touch is the same shot.
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "350,900"}), 0);
    const std::string narrow = out.str().substr(0, out.str().find('\n'));
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "350,900", "--frame", "1080x1280"}), 0);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), narrow);
}

TEST_F(ShotLines, TheEndLineListsTheGridInRowMajorOrder) {
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "60,900"}), 0);
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 2u);
    const rapidjson::Value& end = parsed[1];
    EXPECT_EQ(end["score"].GetInt(), 0);  // nothing was cleared
    EXPECT_EQ(end["stars"].GetInt(), 0);
    EXPECT_GT(end["frames"].GetInt(), 0);
    const std::vector<std::string> grid = gridOf(end);
    ASSERT_EQ(grid.size(), 30u);
    EXPECT_EQ(grid.front(), "0,0,blue");
    EXPECT_EQ(grid[21], "2,0,blue");
    EXPECT_EQ(grid[25], "2,4,red");
    EXPECT_EQ(grid[28], "3,0,red");  // the shot, before (3, 6)
    EXPECT_EQ(grid.back(), "3,6,blue");
}

}  // namespace
}  // namespace bubblesim
