// bubblesim replay: a recorded run plays back shot for shot; a hash that differs stops it with
// exit 5, naming the shot and both hashes.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

class Replaying : public SimRun {
protected:
    std::string read(const std::string& file) const {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder;
};

TEST_F(Replaying, TheBotsRunPlaysBackExactly) {
    const std::string file = folder.path() + "/level2.json";
    ASSERT_EQ(run({"bot", "--level", "2", "--seed", "3", "--record", file}), 0) << err.str();
    const std::vector<rapidjson::Document> played = lines();
    rapidjson::Document replay;
    replay.Parse(read(file).c_str());
    ASSERT_TRUE(replay.IsObject()) << read(file);
    EXPECT_EQ(replay["level"].GetInt(), 2);
    EXPECT_EQ(replay["seed"].GetInt(), 3);
    EXPECT_EQ(replay["frame"][0].GetInt(), 720);
    EXPECT_EQ(replay["frame"][1].GetInt(), 1280);
    ASSERT_EQ(replay["hashes"].Size() + 1, played.size());
    for (rapidjson::SizeType i = 0; i < replay["hashes"].Size(); ++i) {
        EXPECT_STREQ(replay["hashes"][i].GetString(), played[i]["hash"].GetString());
        EXPECT_EQ(replay["touches"][i][0].GetFloat(), played[i]["touch"][0].GetFloat());
    }

    ASSERT_EQ(run({"replay", file}), 0) << err.str();
    const std::vector<rapidjson::Document> again = lines();
    ASSERT_EQ(again.size(), played.size() + 1);
    const rapidjson::Value& outcome = again.back();
    EXPECT_STREQ(outcome["result"].GetString(), "match");
    EXPECT_EQ(outcome["checked"].GetInt(), static_cast<int>(replay["hashes"].Size()));
    EXPECT_TRUE(outcome["content_matches"].GetBool());
    EXPECT_STREQ(again[again.size() - 2]["result"].GetString(), "won");
}

TEST_F(Replaying, PlayRecordsItsTouchesToo) {
    const std::string file = folder.path() + "/touches.json";
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "360.5,700", "--touch", "100,650",
                   "--record=" + file}),
              0)
        << err.str();
    EXPECT_NE(read(file).find("[[360.5,700],[100,650]]"), std::string::npos) << read(file);
    EXPECT_EQ(run({"replay", file}), 0) << err.str();
}

// The fixture was recorded from the bot on level 2, seed 1, and its second hash altered, as a
// change of rule would alter it.
TEST_F(Replaying, AnAlteredHashFailsAtItsShot) {
    const std::string file = BUBBLE_TEST_DATA "/replays/altered_hash.json";
    ASSERT_EQ(run({"replay", file}), 5) << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_GE(parsed.size(), 3u) << out.str();
    const rapidjson::Value& outcome = parsed.back();
    EXPECT_STREQ(outcome["result"].GetString(), "mismatch");
    EXPECT_EQ(outcome["shot"].GetInt(), 1);
    EXPECT_EQ(outcome["checked"].GetInt(), 1);
    EXPECT_STREQ(outcome["expected"].GetString(), "0123456789abcdef");
    EXPECT_STREQ(outcome["actual"].GetString(), parsed[1]["hash"].GetString());
    EXPECT_NE(err.str().find("shot 1 differs: recorded 0123456789abcdef, played " +
                             std::string(parsed[1]["hash"].GetString())),
              std::string::npos)
        << err.str();
}

TEST_F(Replaying, AChangedLevelIsNamedAndCaught) {
    const std::string file = folder.path() + "/level2.json";
    ASSERT_EQ(run({"bot", "--level", "2", "--record", file}), 0) << err.str();
    // The same level with its first bubble recoloured: the digest and the first hash differ.
    SimContent changed;
    std::filesystem::remove(std::filesystem::path(changed.path()) / "Level");
    std::string level;
    {
        std::ifstream in(BUBBLE_TEST_DATA "/sim/Level/Level_2.json");
        std::ostringstream text;
        text << in.rdbuf();
        level = text.str();
    }
    const std::size_t first = level.find("\"key\":\"");
    ASSERT_NE(first, std::string::npos) << level;
    const std::size_t end = level.find('"', first + 7);
    level.replace(first + 7, end - first - 7, "green");
    changed.write("Level/Level_2.json", level);
    out.str("");
    err.str("");
    ASSERT_EQ(RunBubblesim({"--content", changed.path(), "replay", file}, out, err), 5);
    EXPECT_NE(err.str().find("recorded on other content"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("\"content_matches\":false"), std::string::npos) << out.str();
}

TEST_F(Replaying, RefusesWhatIsNotAReplay) {
    const std::vector<std::string> files = {
        "{}",
        R"({"replay":2,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1,2]],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[0,1280],"max_seconds":600,"touches":[],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1]],"hashes":["0123456789abcdef"]})",
        "not json",
    };
    for (const std::string& text : files) {
        folder.write("bad.json", text);
        EXPECT_EQ(run({"replay", folder.path() + "/bad.json"}), 2) << text;
        EXPECT_NE(err.str().find("is not a replay"), std::string::npos) << err.str();
    }
    EXPECT_EQ(run({"replay", folder.path() + "/missing.json"}), 2);
    EXPECT_EQ(run({"replay"}), 2);
    EXPECT_EQ(run({"bot", "--level", "2", "--record"}), 2);
}

}  // namespace
}  // namespace bubblesim
