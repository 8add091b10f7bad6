// bubblesim bot: where it aims, and that it wins an easy level.
#include <string>
#include <vector>

#include "support/emulator_limits.h"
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
        // A handful of shots; the rest of the forty are thrown into the jars as the bonus.
        EXPECT_LE(parsed.size() - 1, 6u);
        EXPECT_EQ(end["shots_left"].GetInt(), 0);
        EXPECT_EQ(end["stars"].GetInt(), 3);
        EXPECT_LT(end["frames"].GetInt(), 60 * 60);
    }
}

TEST_F(Bot, WinsAnEasyLevelWhateverTheSeed) {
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

// The first levels of the shipped content teach the basics; a simple player must win them.
TEST_F(Bot, WinsTheFirstShippedLevels) {
    for (const char* level : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        SCOPED_TRACE(level);
        out.str("");
        err.str("");
        ASSERT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "bot", "--level", level}, out, err), 0)
            << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_FALSE(parsed.empty());
        EXPECT_STREQ(parsed.back()["result"].GetString(), "won") << out.str();
    }
}

// Level 11 of the shipped content, a row of cats between two lightning bubbles twice over: the
// colour matcher loses it at seed 1; the strong bot plays ahead for the cats and wins, its
// copies printing nothing, and its run replays shot for shot (one strong run only: it costs a
// dozen normal ones, many more under the sanitizers).
TEST_F(Bot, StrongPlaysForTheGoal) {
    SKIP_WHERE_FORK_FAILS();  // the strong bot plays ahead in forked copies
    const std::vector<std::string> normal = {"--content", BUBBLE_CONTENT, "bot", "--level", "11"};
    ASSERT_EQ(RunBubblesim(normal, out, err), 0) << err.str();
    EXPECT_STREQ(lines().back()["result"].GetString(), "lost") << out.str();
    testing_support::TempFolder folder;
    const std::string record = folder.path() + "/strong.json";
    std::vector<std::string> strong = normal;
    strong.insert(strong.end(), {"--strength", "strong", "--record", record});
    out.str("");
    err.str("");
    ASSERT_EQ(RunBubblesim(strong, out, err), 0) << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_GE(parsed.size(), 2u);
    EXPECT_STREQ(parsed.back()["result"].GetString(), "won") << out.str();
    for (std::size_t i = 0; i + 1 < parsed.size(); ++i) {
        EXPECT_EQ(parsed[i]["index"].GetInt(), static_cast<int>(i)) << out.str();
    }
    out.str("");
    EXPECT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "replay", record}, out, err), 0)
        << out.str();
}

// The weak bot's aim is loosened by a random source of its own: the same seed plays the same,
// another seed otherwise, and neither is the normal bot's game.
TEST_F(Bot, WeakAimsLooselyButRepeatably) {
    auto play = [&](const char* seed, const char* strength) {
        EXPECT_EQ(run({"bot", "--level", "2", "--seed", seed, "--strength", strength}), 0)
            << err.str();
        return out.str();
    };
    const std::string weak = play("1", "weak");
    EXPECT_EQ(play("1", "weak"), weak);
    EXPECT_NE(play("1", "normal"), weak);
    EXPECT_EQ(play("1", "normal"), play("1", "normal"));
    EXPECT_NE(play("2", "weak"), weak);
}

TEST_F(Bot, RefusesABadStrength) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"bot", "--level", "2", "--strength", "mighty"},
             {"bot", "--level", "2", "--strength"},
             {"bot", "--level", "2", "--strength", "weak", "--strength", "strong"}}) {
        EXPECT_EQ(run(args), 2) << args.back();
        EXPECT_NE(err.str().find("--strength"), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
}  // namespace bubblesim
