// bubblesim stats: the bot's runs summed up per level, in one process or several, and the chart.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/emulator_limits.h"
#include "support/temp_content.h"
#include "tests/tools/bubblesim/sim_fixture.h"
#include "tools/bubblesim/canvas.h"
#include "tools/bubblesim/stats_chart.h"

namespace bubblesim {
namespace {

using Stats = SimRun;

TEST_F(Stats, SumsUpTwoLevelsOverTwoSeeds) {
    SKIP_WHERE_FORK_FAILS();
    testing_support::TempFolder folder;
    const std::string chart = folder.path() + "/curve.png";
    // Level 1 and level 2 of the fixtures, seeds 1 and 2; the same sums in one process or two.
    std::string single;
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        ASSERT_EQ(run({"stats", "--levels", "1-2", "--seeds", "2", "--jobs", jobs, "--png", chart}),
                  0)
            << err.str();
        EXPECT_NE(err.str().find("bubblesim stats: 4/4 runs"), std::string::npos) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_EQ(parsed.size(), 3u) << out.str();
        for (int i = 0; i < 2; ++i) {
            const rapidjson::Value& level = parsed[i];
            EXPECT_STREQ(level["event"].GetString(), "level");
            EXPECT_EQ(level["level"].GetInt(), i + 1);
            EXPECT_EQ(level["runs"].GetInt(), 2);
            EXPECT_GE(level["win_rate"].GetDouble(), 0.0);
            EXPECT_LE(level["win_rate"].GetDouble(), 1.0);
            EXPECT_GT(level["shots_mean"].GetDouble(), 0.0);
            EXPECT_GE(level["shots_spread"].GetDouble(), 0.0);
            EXPECT_GT(level["score_mean"].GetDouble(), 0.0);
            ASSERT_EQ(level["score_quartiles"].Size(), 3u);
            EXPECT_LE(level["score_quartiles"][0].GetInt(), level["score_quartiles"][2].GetInt());
            ASSERT_EQ(level["stars"].Size(), 3u);
            // Three stars are never reached more often than one.
            EXPECT_GE(level["stars"][0].GetDouble(), level["stars"][2].GetDouble());
            EXPECT_LE(level["stars"][0].GetDouble(), level["win_rate"].GetDouble());
            EXPECT_GT(level["frames_mean"].GetDouble(), 0.0);
            EXPECT_GE(level["frames_max"].GetDouble(), level["frames_mean"].GetDouble());
        }
        // The fixture level 2 is won whatever the seed (see the bot's tests): its won runs are
        // all its runs.
        EXPECT_EQ(parsed[1]["win_rate"].GetDouble(), 1.0);
        ASSERT_EQ(parsed[1]["won_score_quartiles"].Size(), 3u);
        for (int q = 0; q < 3; ++q) {
            EXPECT_EQ(parsed[1]["won_score_quartiles"][q].GetInt(),
                      parsed[1]["score_quartiles"][q].GetInt());
        }
        const rapidjson::Value& end = parsed[2];
        EXPECT_STREQ(end["event"].GetString(), "end");
        EXPECT_EQ(end["levels"].GetInt(), 2);
        EXPECT_EQ(end["runs"].GetInt(), 4);
        EXPECT_EQ(end["timeouts"].GetInt(), 0);
        EXPECT_STREQ(end["strength"].GetString(), "normal");
        EXPECT_GT(std::filesystem::file_size(chart), 0u);
        if (single.empty()) {
            single = out.str();
        } else {
            EXPECT_EQ(out.str(), single);
        }
    }
}

TEST_F(Stats, RecordsOfRunsPlayedApartSumUpAsPlayingThemDoes) {
    ASSERT_EQ(run({"stats", "--levels", "1-2", "--seeds", "2"}), 0) << err.str();
    const std::string played = out.str();
    // The runs one by one, out of order, as a cluster hands them back.
    std::string records;
    for (const char* one : {"2:1", "1:2", "2:2", "1:1"}) {
        ASSERT_EQ(run({"stats", "--run", one}), 0) << err.str();
        records += out.str();
    }
    testing_support::TempFolder folder;
    const std::string file = folder.path() + "/records";
    auto aggregate = [&](const std::string& lines) {
        std::ofstream(file) << lines;
        return run({"stats", "--levels", "1-2", "--seeds", "2", "--records", file});
    };
    ASSERT_EQ(aggregate(records), 0) << err.str();
    EXPECT_EQ(out.str(), played);

    // A run missing, one twice, one not asked for, a line that is no record.
    const std::string first = records.substr(0, records.find('\n') + 1);
    for (const std::string& wrong : {records.substr(first.size()), records + first,
                                     records + "3 1 1 5 100 1 900\n", records + "not a record\n"}) {
        EXPECT_EQ(aggregate(wrong), 1) << wrong;
        EXPECT_TRUE(out.str().empty());
    }
    EXPECT_EQ(run({"stats", "--levels", "1-2", "--seeds", "2", "--records", file + ".none"}), 1);
}

TEST_F(Stats, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> refused = {
        {"stats", "--seeds", "2"},
        {"stats", "--levels", "1-2"},
        {"stats", "--levels", "2-1", "--seeds", "2"},
        {"stats", "--levels", "1-9", "--seeds", "2"},
        {"stats", "--levels", "1-2", "--seeds", "0"},
        {"stats", "--levels", "1-2", "--seeds", "2", "--jobs", "0"},
        {"stats", "--levels", "1-2", "--seeds", "2", "--strength", "mighty"},
        // Refused before any run, not after all of them.
        {"stats", "--levels", "1-2", "--seeds", "2", "--png", "/no/such/folder/curve.png"},
        {"stats", "--run", "1"},
        {"stats", "--run", "0:1"},
        {"stats", "--run", "9:1"},
    };
    for (const std::vector<std::string>& args : refused) {
        EXPECT_EQ(run(args), 2) << args[1] << " " << args[2];
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(Stats, TheStrengthChoosesTheBot) {
    SKIP_WHERE_FORK_FAILS();  // the strong bot plays ahead in forked copies
    ASSERT_EQ(run({"stats", "--levels", "2", "--seeds", "1", "--strength", "strong"}), 0)
        << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 2u) << out.str();
    EXPECT_EQ(parsed[0]["win_rate"].GetDouble(), 1.0);
    EXPECT_STREQ(parsed[1]["strength"].GetString(), "strong");
}

// A level that cannot be read is a failure of the content, named, not a level never won.
TEST(StatsContent, AnUnreadableLevelFailsTheRun) {
    testing_support::TempContent content;
    content.write("Level/Level_1.json", "[1, 2]");
    std::ostringstream out, err;
    EXPECT_EQ(RunBubblesim({"--content", content.path(), "stats", "--levels", "1", "--seeds", "1"},
                           out, err),
              1);
    EXPECT_NE(err.str().find("Level/Level_1.json\" cannot be read"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
}

// Two levels fill the chart's width as a hundred do: the last bar ends near the right edge.
TEST(StatsChart, AShortRangeFillsTheWidth) {
    std::vector<LevelSummary> levels(2);
    levels[0].level = 11;
    levels[1].level = 12;
    for (LevelSummary& level : levels) level.winRate = 1;
    const Canvas chart = DrawDifficultyChart(levels);
    const Rgb bar = chart.at(chart.width() / 2 - 20, chart.height() / 2);
    EXPECT_EQ(chart.at(chart.width() - 60, chart.height() / 2), bar);
    EXPECT_FALSE(chart.at(chart.width() - 10, chart.height() / 2) == bar);
}

}  // namespace
}  // namespace bubblesim
