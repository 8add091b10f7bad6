// bubblesim bot: where it aims, and that it wins an easy level.
#include <string>
#include <vector>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

using Bot = SimRun;

TEST_F(Bot, FirstAimsWhereTheReadyBubbleClearsAGroup) {
    // Level 1: three reds under blue rows, and the launcher loads red. Of all the cells it can
    // reach the bot takes one that joins the reds; the blue below them falls.
    ASSERT_EQ(run({"bot", "--level", "1"}), 0) << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_GE(parsed.size(), 2u) << out.str();
    const rapidjson::Value& shot = parsed[0];
    EXPECT_STREQ(shot["event"].GetString(), "shot");
    EXPECT_TRUE(shot["fired"].GetBool());
    EXPECT_EQ(shot["target"][0].GetInt(), 3);
    EXPECT_EQ(shot["removed"].GetInt(), 4);
    EXPECT_EQ(shot["fell"].GetInt(), 1);
    EXPECT_STREQ(parsed.back()["event"].GetString(), "end");
}

// Level 2: a red band over a blue band, six reds to collect, forty shots.
TEST_F(Bot, ClearsAnEasyLevelWhateverTheSeed) {
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(run({"bot", "--level", "2", "--seed", seed}), 0) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_GE(parsed.size(), 2u) << out.str();
        const rapidjson::Value& end = parsed.back();
        EXPECT_EQ(end["grid"].Size(), 0u) << out.str();
        EXPECT_GT(end["shots_left"].GetInt(), 30);
        EXPECT_EQ(end["stars"].GetInt(), 3);
        EXPECT_LT(end["frames"].GetInt(), 60 * 60);
    }
}

// WAITS FOR THE HUD'S END OF A LEVEL: the HUD marks the goal as reached but neither starts the
// completion nor gives its verdict yet, so the result stays "playing" (and the launcher refuses
// the bot's last tap on the cleared board).
TEST_F(Bot, DISABLED_WinsAnEasyLevelWhateverTheSeed) {
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(run({"bot", "--level", "2", "--seed", seed}), 0) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_GE(parsed.size(), 2u) << out.str();
        EXPECT_STREQ(parsed.back()["result"].GetString(), "won") << out.str();
        for (std::size_t i = 0; i + 1 < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i]["index"].GetInt(), static_cast<int>(i));
            EXPECT_TRUE(parsed[i]["fired"].GetBool());
        }
    }
}

}  // namespace
}  // namespace bubblesim
