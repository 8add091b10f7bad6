// bubblesim replay: a recorded run, of a level or of the whole application, plays back shot for
// shot; a hash that differs (the state's or the physics') stops it with exit 5, naming the shot
// and both hashes.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

// Adds to SimRun a folder for the recordings and a way to read them back as text.
class Replaying : public SimRun {
protected:
    // A file that cannot be opened gives an empty string, which the callers' checks on the parsed
    // JSON or on the text found then report.
    std::string read(const std::string& file) const {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder;
};

// Compares in two steps: the recording against the lines the bot's run printed, then the replay's
// lines against those of that run.
TEST_F(Replaying, TheBotsRunPlaysBackExactly) {
    const std::string file = folder.path() + "/level2.json";
    ASSERT_EQ(run({"bot", "--level", "2", "--seed", "3", "--record", file}), 0) << err.str();
    // Parsed now, because the replay further down prints its own lines to the same stream.
    const std::vector<rapidjson::Document> played = lines();
    rapidjson::Document replay;
    replay.Parse(read(file).c_str());
    ASSERT_TRUE(replay.IsObject()) << read(file);
    EXPECT_EQ(replay["level"].GetInt(), 2);
    EXPECT_EQ(replay["seed"].GetInt(), 3);
    EXPECT_EQ(replay["frame"][0].GetInt(), 720);
    EXPECT_EQ(replay["frame"][1].GetInt(), 1280);
    // A run prints one line for each shot and a last one with the result, so five shots make five
    // hashes and six lines.
    ASSERT_EQ(replay["hashes"].Size() + 1, played.size());
    for (rapidjson::SizeType i = 0; i < replay["hashes"].Size(); ++i) {
        EXPECT_STREQ(replay["hashes"][i].GetString(), played[i]["hash"].GetString());
        EXPECT_STREQ(replay["physics"][i].GetString(), played[i]["physics"].GetString());
        // Floats are compared exactly: a coordinate rounded on its way into the file would fail
        // here, and could send the replayed shot elsewhere.
        EXPECT_EQ(replay["touches"][i][0].GetFloat(), played[i]["touch"][0].GetFloat());
    }

    ASSERT_EQ(run({"replay", file}), 0) << err.str();
    const std::vector<rapidjson::Document> again = lines();
    // The replay prints the lines of the run again and adds its verdict, so six lines become
    // seven. The verdict is the last line and the run's own result the one before it.
    ASSERT_EQ(again.size(), played.size() + 1);
    const rapidjson::Value& outcome = again.back();
    EXPECT_STREQ(outcome["result"].GetString(), "match");
    // On a match, each recorded hash has been compared.
    EXPECT_EQ(outcome["checked"].GetInt(), static_cast<int>(replay["hashes"].Size()));
    EXPECT_TRUE(outcome["content_matches"].GetBool());
    EXPECT_STREQ(again[again.size() - 2]["result"].GetString(), "won");
}

TEST_F(Replaying, PlayRecordsItsTouchesToo) {
    const std::string file = folder.path() + "/touches.json";
    // Here the file is joined to --record by an equals sign, where the bot tests pass it as the
    // next argument; both forms must work.
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "360.5,700", "--touch", "100,650",
                   "--record=" + file}),
              0)
        << err.str();
    // Looks for the exact text, so whole numbers must be written without a decimal part and the
    // touches in the order given.
    EXPECT_NE(read(file).find("[[360.5,700],[100,650]]"), std::string::npos) << read(file);
    EXPECT_EQ(run({"replay", file}), 0) << err.str();
}

// The fixture was recorded from the bot on level 2, seed 1, and its second hash altered, as a
// change of rule would alter it.
TEST_F(Replaying, AnAlteredHashFailsAtItsShot) {
    const std::string file = BUBBLE_TEST_DATA "/replays/altered_hash.json";
    // Exit code 5 means that the replay ran and differed, as against 2 for a file that could not
    // be used.
    ASSERT_EQ(run({"replay", file}), 5) << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    // The lines of shots 0 and 1 and the verdict are needed, as parsed[1] is read below.
    ASSERT_GE(parsed.size(), 3u) << out.str();
    const rapidjson::Value& outcome = parsed.back();
    EXPECT_STREQ(outcome["result"].GetString(), "mismatch");
    // Shots count from 0, so the second hash belongs to shot 1. Only shot 0 had matched before it,
    // hence a checked count of 1.
    EXPECT_EQ(outcome["shot"].GetInt(), 1);
    EXPECT_EQ(outcome["checked"].GetInt(), 1);
    EXPECT_STREQ(outcome["expected"].GetString(), "0123456789abcdef");
    // The line of the differing shot is printed before the replay stops, so its hash can be
    // compared with the one the verdict reports.
    EXPECT_STREQ(outcome["actual"].GetString(), parsed[1]["hash"].GetString());
    EXPECT_NE(err.str().find("shot 1 differs: recorded 0123456789abcdef, played " +
                             std::string(parsed[1]["hash"].GetString())),
              std::string::npos)
        << err.str();
}

// The physics can differ where the state does not, until it changes an outcome.
TEST_F(Replaying, AnAlteredPhysicsHashFailsAtItsShot) {
    const std::string file = folder.path() + "/level2.json";
    ASSERT_EQ(run({"bot", "--level", "2", "--record", file}), 0) << err.str();
    const std::vector<rapidjson::Document> played = lines();
    // The hash to alter belongs to the second shot, so the run must have at least two shots and
    // its result line.
    ASSERT_GE(played.size(), 3u);
    const std::string physics = played[1]["physics"].GetString();
    std::string altered = read(file);
    // The search starts at the "physics" key, so that the edit lands in that list and not in
    // anything before it. If the key is missing, the inner find returns npos, the outer one then
    // does too, and the assertion below stops the test.
    const std::size_t at = altered.find(physics, altered.find("\"physics\""));
    ASSERT_NE(at, std::string::npos) << altered;
    // A hash is 16 characters long, as is its replacement, so the rest of the JSON keeps its place
    // and stays valid.
    altered.replace(at, 16, "0123456789abcdef");
    folder.write("altered.json", altered);

    ASSERT_EQ(run({"replay", folder.path() + "/altered.json"}), 5) << err.str();
    const std::vector<rapidjson::Document> replayed = lines();
    const rapidjson::Value& outcome = replayed.back();
    EXPECT_EQ(outcome["shot"].GetInt(), 1);
    // The state hashes agree at this shot, which shows that the physics hash alone stopped the
    // replay.
    EXPECT_STREQ(outcome["expected"].GetString(), outcome["actual"].GetString());
    EXPECT_STREQ(outcome["expected_physics"].GetString(), "0123456789abcdef");
    EXPECT_EQ(outcome["actual_physics"].GetString(), physics);
    EXPECT_NE(err.str().find("; physics recorded 0123456789abcdef, played " + physics),
              std::string::npos)
        << err.str();
}

TEST_F(Replaying, AChangedLevelIsNamedAndCaught) {
    const std::string file = folder.path() + "/level2.json";
    ASSERT_EQ(run({"bot", "--level", "2", "--record", file}), 0) << err.str();
    // The same level with its first bubble recoloured: the digest and the first hash differ.
    SimContent changed;
    // Level has to go first, so that the file written below belongs to this content alone. Where
    // the entry is a link, remove deletes the link and leaves its target as it was.
    std::filesystem::remove(std::filesystem::path(changed.path()) / "Level");
    std::string level;
    {
        std::ifstream in(BUBBLE_TEST_DATA "/sim/Level/Level_2.json");
        std::ostringstream text;
        text << in.rdbuf();
        level = text.str();
    }
    // The searched text is 7 characters long, so first + 7 is where the key's value begins, and
    // end is its closing quote. With first at 20 and the value "red", the value starts at 27, end
    // is 30, and 30 - 20 - 7 = 3 characters are replaced.
    const std::size_t first = level.find("\"key\":\"");
    ASSERT_NE(first, std::string::npos) << level;
    const std::size_t end = level.find('"', first + 7);
    level.replace(first + 7, end - first - 7, "green");
    changed.write("Level/Level_2.json", level);
    out.str("");
    err.str("");
    // Other content alone does not refuse the replay: it is reported, the shots are still played,
    // and the exit code 5 comes from the hash that differs.
    ASSERT_EQ(RunBubblesim({"--content", changed.path(), "replay", file}, out, err), 5);
    EXPECT_NE(err.str().find("recorded on other content"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("\"content_matches\":false"), std::string::npos) << out.str();
}

// A flow through the screens on the shipped content: a shot, the bot's shots to the win, the
// result's next button and a shot in level 2.
TEST_F(Replaying, AnAppFlowPlaysBackWithTheBotsShotsAsRecorded) {
    // This flow needs the shipped screens and levels, so it passes BUBBLE_CONTENT itself and does
    // not use run().
    const std::string file = folder.path() + "/flow.json";
    std::vector<std::string> record = {"--content", BUBBLE_CONTENT, "app", "--record", file};
    for (const char* step :
         {"tap:btn_play", "level:1", "shot:360,744", "bot", "tap:btn_continue", "shot:300,800"}) {
        // Each step gets a --do of its own, and their order on the command line is the order they
        // are played in.
        record.insert(record.end(), {"--do", step});
    }
    ASSERT_EQ(RunBubblesim(record, out, err), 0) << err.str();
    std::vector<std::string> played;
    // The run also prints lines for other events, such as screens, so only the shot lines are
    // kept. Their order gives each shot its number, across both levels.
    for (const rapidjson::Document& line : lines()) {
        if (std::string(line["event"].GetString()) == "shot") {
            played.push_back(line["hash"].GetString());
        }
    }
    rapidjson::Document replay;
    replay.Parse(read(file).c_str());
    ASSERT_TRUE(replay.IsObject()) << read(file);
    // A recording of the whole application holds steps in place of a level and its touches.
    EXPECT_FALSE(replay.HasMember("level"));
    const rapidjson::Value& steps = replay["steps"];
    ASSERT_EQ(steps.Size(), 6u) << read(file);
    EXPECT_STREQ(steps[2].GetString(), "shot:360,744");
    // A typed step is stored as its text, but the bot's step is an object that also holds the
    // shots it chose, so that a replay need not ask the bot again.
    ASSERT_TRUE(steps[3].IsObject()) << read(file);
    EXPECT_STREQ(steps[3]["do"].GetString(), "bot");
    // Every shot but the two shot steps is the bot's.
    EXPECT_EQ(steps[3]["shots"].Size() + 2, played.size());
    ASSERT_EQ(replay["hashes"].Size(), played.size());
    for (rapidjson::SizeType i = 0; i < played.size(); ++i) {
        EXPECT_EQ(replay["hashes"][i].GetString(), played[i]);
    }

    // Plays a recording given as text and returns the exit code. It empties the streams first, so
    // the checks after each call see that replay alone.
    const auto replayed = [&](const std::string& text) {
        folder.write("changed.json", text);
        out.str("");
        err.str("");
        return RunBubblesim(
            {"--content", BUBBLE_CONTENT, "replay", folder.path() + "/changed.json"}, out, err);
    };
    // The untouched recording must match first; otherwise the failures below could not be put down
    // to the edits.
    ASSERT_EQ(replayed(read(file)), 0) << err.str();
    EXPECT_NE(out.str().find("\"event\":\"screen\",\"screen\":\"result\""), std::string::npos);
    // Compares the verdict's text as a whole, so the order of its fields is checked too, and both
    // counts must equal the number of shots played.
    EXPECT_NE(out.str().find(R"({"event":"replay","result":"match","shots":)" +
                             std::to_string(played.size()) + R"(,"checked":)" +
                             std::to_string(played.size()) + R"(,"content_matches":true})"),
              std::string::npos)
        << out.str();

    // One of the bot's hashes altered, as a change of rule would alter it.
    std::string altered = read(file);
    // Shot 0 is the typed shot:360,744 and the bot's follow it, so played[3] is the bot's third.
    const std::size_t at = altered.find(played[3]);
    ASSERT_NE(at, std::string::npos);
    altered.replace(at, 16, "0123456789abcdef");
    ASSERT_EQ(replayed(altered), 5) << err.str();
    EXPECT_NE(err.str().find("shot 3 differs: recorded 0123456789abcdef, played " + played[3]),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find(R"("result":"mismatch")"), std::string::npos) << out.str();

    // The bot's first recorded tap moved: the replay plays the recorded taps, not the bot's.
    std::string moved = read(file);
    // The searched text is 10 characters long, so shots + 10 is the first digit of the bot's first
    // tap. The replacement runs up to the next closing bracket, which turns [[x,y], into
    // [[100,650], and leaves the later taps alone.
    const std::size_t shots = moved.find("\"shots\":[[");
    ASSERT_NE(shots, std::string::npos);
    moved.replace(shots + 10, moved.find(']', shots + 10) - shots - 10, "100,650");
    // Shot 0 comes from the typed step and still matches, so the first to differ is shot 1. Had
    // the replay asked the bot again, the moved tap would have changed nothing.
    ASSERT_EQ(replayed(moved), 5) << moved;
    EXPECT_NE(err.str().find("shot 1 differs"), std::string::npos) << err.str();
}

TEST_F(Replaying, AnAppRunRecordsOnlyFromAFirstStartWithoutTheJavaHost) {
    const std::string file = folder.path() + "/flow.json";
    // Each refusal must name the option that does not go with --record, so the text is checked as
    // well as the code.
    EXPECT_EQ(run({"app", "--record", file, "--data", folder.path(), "--do", "tap:btn_play"}), 2);
    EXPECT_NE(err.str().find("no --data"), std::string::npos) << err.str();
    EXPECT_EQ(run({"app", "--record", file, "--host", "java"}), 2);
    EXPECT_NE(err.str().find("no --host java"), std::string::npos) << err.str();
    EXPECT_EQ(run({"app", "--record"}), 2);
    // A refused run must leave no recording behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Replaying, RefusesWhatIsNotAReplay) {
    // Apart from the empty object and the text that is not JSON, each entry has the fields of a
    // recording and breaks one rule. The first four with a level have, in order, another format
    // number, a touch without a hash, a frame of zero width, and a touch with one coordinate.
    const std::vector<std::string> files = {
        "{}",
        R"({"replay":2,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1,2]],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[0,1280],"max_seconds":600,"touches":[],"hashes":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1]],"hashes":["0123456789abcdef"]})",
        "not json",
        // Physics hashes: one too few, one that is not a hash.
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1,2]],"hashes":["0123456789abcdef"],"physics":[]})",
        R"({"replay":1,"level":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"touches":[[1,2]],"hashes":["0123456789abcdef"],"physics":["physics"]})",
        // Runs of the whole application: a bot step without its shots, a hash too many, a step
        // that is no step.
        R"({"replay":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"steps":["tap:btn_play","bot"],"hashes":[]})",
        R"({"replay":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"steps":["level:1",{"do":"bot","shots":[[1,2]]}],"hashes":["0123456789abcdef","0123456789abcdef"]})",
        R"({"replay":1,"content":"0000000000000000","seed":1,"frame":[720,1280],"max_seconds":600,"steps":["jump"],"hashes":[]})",
    };
    for (const std::string& text : files) {
        folder.write("bad.json", text);
        // A malformed recording is turned away with 2, so a script can tell it from a replay that
        // ran and differed, which gives 5.
        EXPECT_EQ(run({"replay", folder.path() + "/bad.json"}), 2) << text;
        EXPECT_NE(err.str().find("is not a replay"), std::string::npos) << err.str();
    }
    // A file that is not there, no file named, and --record without its value count as bad usage
    // too.
    EXPECT_EQ(run({"replay", folder.path() + "/missing.json"}), 2);
    EXPECT_EQ(run({"replay"}), 2);
    EXPECT_EQ(run({"bot", "--level", "2", "--record"}), 2);
}

}  // namespace
}  // namespace bubblesim
