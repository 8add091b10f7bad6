// bubblesim play and bot: their flags, their refusals, and replays.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

using Play = SimRun;

TEST_F(Play, BadArgumentsAndMissingFilesExitTwoWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"play"}, "--level N is required"},
        {{"play", "--level"}, "--level needs a value"},
        {{"play", "--level", "0"}, "level number"},
        {{"play", "--level", "+1"}, "level number"},
        {{"play", "--level", "1", "--level", "1"}, "--level is given twice"},
        {{"play", "--level", "1", "--speed", "2"}, "unknown argument \"--speed\""},
        {{"play", "--level", "1", "extra"}, "unknown argument \"extra\""},
        {{"play", "--level", "1", "--touch", "360"}, "X,Y"},
        {{"play", "--level", "1", "--touch", "1,2,3"}, "X,Y"},
        {{"play", "--level", "1", "--touch", "1e3,200"}, "X,Y"},
        {{"play", "--level", "1", "--touch=nan,200"}, "X,Y"},
        {{"play", "--level", "1", "--seed", "1.5"}, "--seed"},
        {{"play", "--level", "1", "--seed", "99999999999999999999"}, "--seed"},
        {{"play", "--level", "1", "--frame", "720"}, "WxH"},
        {{"play", "--level", "1", "--frame", "0x1280"}, "WxH"},
        {{"play", "--level", "1", "--frame", "720x99999"}, "WxH"},
        {{"play", "--level", "1", "--max-seconds", "0"}, "--max-seconds"},
        {{"play", "--level", "1", "--max-seconds", "-5"}, "--max-seconds"},
        {{"play", "--level", "1", "--max-seconds", "100000"}, "--max-seconds"},
        {{"play", "--level", "1", "--data", ""}, "--data wants a folder"},
        {{"bot", "--level", "1", "--touch", "360,900"}, "unknown argument \"--touch\""},
        // Missing files.
        {{"play", "--level", "99"}, "no file \"Level/Level_99.json\""},
        {{"bot", "--level", "99"}, "no file \"Level/Level_99.json\""},
        {{"play", "--level", "1", "--data", content.path() + "/nothing"},
         "settings folder \"" + content.path() + "/nothing\" does not exist"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        EXPECT_EQ(run(c.args), 2) << line;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << line << "\n" << err.str();
        EXPECT_EQ(out.str(), "") << line;
    }
    // The content folder is the dispatcher's to check.
    out.str("");
    err.str("");
    EXPECT_EQ(
        RunBubblesim({"--content", content.path() + "/nothing", "play", "--level", "1"}, out, err),
        2);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
}

TEST_F(Play, ALevelFileThatIsNoJsonObjectExitsOne) {
    content.remove("Level");
    content.write("Level/Level_1.json", "[1, 2]");
    EXPECT_EQ(run({"play", "--level", "1"}), 1);
    EXPECT_NE(err.str().find("\"Level/Level_1.json\" is not a JSON object"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(Play, TheTimeLimitBoundsTheWholeRunAndNamesTheTouchesLeftUnplayed) {
    // A tenth of a second is not enough for the launcher to load.
    ASSERT_EQ(run({"play", "--level", "1", "--max-seconds", "0.1", "--touch", "360,900", "--touch",
                   "60,900"}),
              0);
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 1u) << out.str();
    EXPECT_STREQ(parsed[0]["event"].GetString(), "end");
    EXPECT_EQ(parsed[0]["frames"].GetInt(), 6);
    EXPECT_EQ(parsed[0]["shots_left"].GetInt(), 10);
    EXPECT_NE(err.str().find("time ran out before touch 0"), std::string::npos) << err.str();
}

TEST_F(Play, TheGivenDataFolderKeepsTheProgress) {
    testing_support::TempFolder data;
    ASSERT_EQ(run({"play", "--level", "1", "--data", data.path()}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(data.path() + "/settings.json"));
}

TEST_F(Play, SameSeedAndTouchesPrintTheSameLines) {
    const std::vector<std::string> args = {
        "play",    "--level", "4",       "--seed",        "7", "--touch", "360,900", "--touch",
        "150,800", "--touch", "600,850", "--max-seconds", "60"};
    ASSERT_EQ(run(args), 0) << err.str();
    const std::string first = out.str();
    ASSERT_EQ(lines().size(), 4u) << first;
    ASSERT_EQ(run(args), 0) << err.str();
    EXPECT_EQ(out.str(), first);

    // The seed is what the launcher's draws come from.
    std::vector<std::string> reseeded = args;
    reseeded[4] = "8";
    ASSERT_EQ(run(reseeded), 0) << err.str();
    EXPECT_NE(out.str(), first);
}

TEST_F(Play, TheLastShotsGroupIsScoredBeforeTheVerdict) {
    // Level 5: a row of eleven red bubbles and one red shot, the goal twelve red. The burst of
    // the twelve is staggered over longer than the wait for rest after the last shot.
    ASSERT_EQ(run({"play", "--level", "5", "--touch", "360,900"}), 0) << err.str();
    const std::vector<rapidjson::Document> all = lines();
    ASSERT_EQ(all.size(), 2u) << out.str();
    EXPECT_EQ(all[0]["removed"].GetInt(), 12);
    const rapidjson::Document& end = all[1];
    EXPECT_STREQ(end["result"].GetString(), "won");
    // Five points for every one of the twelve; the launcher is empty after the one shot, so
    // the completion bursts no bubble of it.
    EXPECT_EQ(end["score"].GetInt(), 60);
    EXPECT_EQ(end["stars"].GetInt(), 1);
    EXPECT_EQ(end["grid"].Size(), 0u);
}

// A wide frame centres the 720-point field between margins, a tall one has room above it; the
// board must stop at the same height and fly the same, so touches in field points play the same
// on every phone and tablet. Shipped level 10, seed 3, used to land its third shot in another cell
// at 1080 x 1280, and played otherwise on every frame taller than 9:16 or near 16:10.
TEST_F(Play, TheSameTouchesPlayTheSameOnEveryShape) {
    auto shipped = [this](std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", BUBBLE_CONTENT});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    };
    ASSERT_EQ(shipped({"bot", "--level", "10", "--seed", "3", "--frame", "720x1280"}), 0)
        << err.str();
    std::vector<std::string> touches;
    std::vector<std::string> hashes;
    for (const rapidjson::Document& line : lines()) {
        if (!line.HasMember("hash")) continue;
        touches.push_back("--touch");
        touches.push_back(std::to_string(line["touch"][0].GetDouble()) + "," +
                          std::to_string(line["touch"][1].GetDouble()));
        hashes.emplace_back(line["hash"].GetString());
    }
    ASSERT_GE(hashes.size(), 3u);

    // One of each kind (scripts/bot-frames.sh plays every shipped level on the whole table): the
    // tallest phone, a 16:10 and a 4:3 tablet, margins of a fraction of a point, a wide frame.
    for (const char* frame : {"1440x3200", "800x1280", "768x1024", "640x960", "1080x1280"}) {
        SCOPED_TRACE(frame);
        std::vector<std::string> args = {"play", "--level", "10", "--seed", "3", "--frame", frame};
        args.insert(args.end(), touches.begin(), touches.end());
        ASSERT_EQ(shipped(args), 0) << err.str();
        std::vector<std::string> replayed;
        for (const rapidjson::Document& line : lines()) {
            if (line.HasMember("hash")) replayed.emplace_back(line["hash"].GetString());
        }
        EXPECT_EQ(replayed, hashes);
    }
}

}  // namespace
}  // namespace bubblesim
