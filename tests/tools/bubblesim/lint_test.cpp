// bubblesim lint: each finding on a small level that has exactly that fault, the clean level
// that has none, and the exit statuses.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/temp_content.h"
#include "tests/tools/bubblesim/sim_fixture.h"
#include "tools/bubblesim/dispatcher.h"

namespace bubblesim {
namespace {

// A content root with the shipped catalogues and a level map of levels 1 to 5, a UI
// configuration of its own and the levels each test writes.
class LintRun : public ::testing::Test {
protected:
    LintRun() {
        namespace fs = std::filesystem;
        // The catalogues are links to the shipped ones, so bubble and tile keys are judged by the
        // real tables. A test must not write to these three names: writing through a link would
        // change the shipped file.
        for (const char* table : {"Bubble.csv", "BubbleDown.csv", "BubbleUp.csv"}) {
            fs::create_directories(fs::path(content.path()) / "CSV");
            fs::create_symlink(fs::path(BUBBLE_CONTENT) / "CSV" / table,
                               fs::path(content.path()) / "CSV" / table);
        }
        // Rows for levels 1, 2 and 3. Level 4 has none, which the test of the missing map point
        // needs; a test that wants level 4 clean writes this table again.
        content.write("CSV/Point.csv", "id,x,y,value3,page\n1,0,0,0,1\n2,0,0,0,1\n3,0,0,0,1\n");
        config(std::string(R"("guid_param": [)") + kFirstTutorial + "]");
    }

    // Takes the text of a JSON member, name included and without outer braces, and replaces the
    // whole configuration. A test that calls it again loses the first tutorial unless it passes
    // that along.
    void config(const std::string& tutorials) {
        content.write("UI/ui_cfg.json", "{\"levelCount\": 1, " + tutorials + "}");
    }

    // Level 1's tutorial introduces every kind the faulty levels hold, so that each shows only
    // its own fault.
    static constexpr const char* kFirstTutorial =
        R"({"level": 1, "picarray": [{"picname": "guid_pic_star"}, {"picname": "guid_pic_rock"},
            {"picname": "guid_pic_diamond"}, {"picname": "guid_pic_cat"},
            {"picname": "guid_pic_gem"}, {"picname": "guid_pic_goal"},
            {"picname": "guid_pic_crate"}, {"picname": "guid_pic_lightning"}]})";

    // Row 0 full of reds and blues, a blue below, a star under it; the goal one star.
    static std::string level(const std::string& extraBubbles = "",
                             const std::string& tiles = R"({"key": "star", "x": 1, "y": 0})",
                             const std::string& pool = R"({"Key": "red"}, {"Key": "blue"})",
                             const std::string& goal = R"("Type": 0, "Number": 1, "Key": "star")",
                             const std::string& stars = "100, 200, 300", int shots = 20) {
        std::string bubbles;
        // "x" is the row and "y" the column. Row 0 takes all of its columns, 0 to 10: reds in 0 to
        // 5 and blues in 6 to 10.
        for (int col = 0; col < 11; ++col) {
            bubbles += std::string(bubbles.empty() ? "" : ", ") + "{\"key\": \"" +
                       (col < 6 ? "red" : "blue") + "\", \"x\": 0, \"y\": " + std::to_string(col) +
                       "}";
        }
        // This blue hangs from row 0 and covers the default star in the same cell. Extra bubbles
        // are appended as they stand, so their text must begin with a comma.
        bubbles += R"(, {"key": "blue", "x": 1, "y": 0})" + extraBubbles;
        // The three thresholds come as one string, so that a case can set them with a single
        // argument. The space left before the second and third number is harmless in JSON.
        std::istringstream numbers(stars);
        std::string one, two, three;
        std::getline(numbers, one, ',');
        std::getline(numbers, two, ',');
        std::getline(numbers, three, ',');
        return "{\"bubble\": [" + bubbles + "], \"tile\": [" + tiles +
               "], \"sub\": [], \"ObjChance\": [" + pool + "], \"Star\": {\"star1\": " + one +
               ", \"star2\": " + two + ", \"star3\": " + three + "}, \"LevelType\": {" + goal +
               "}, \"BallNumber\": " + std::to_string(shots) + "}";
    }

    // The level with the star under the blue, and another pool and goal.
    static std::string withGoal(const std::string& pool, const std::string& goal) {
        return level("", R"({"key": "star", "x": 1, "y": 0})", pool, goal);
    }

    // Six more reds in row 1, beside the blue.
    static std::string sixReds() {
        std::string reds;
        for (int col = 1; col <= 6; ++col) {
            reds += R"(, {"key": "red", "x": 1, "y": )" + std::to_string(col) + "}";
        }
        return reds;
    }

    // The level with a crate in place of the red at 0,3.
    static std::string crateInRow0(std::string text) {
        const std::string red = R"({"key": "red", "x": 0, "y": 3})";
        return text.replace(text.find(red), red.size(), R"({"key": "muxiang", "x": 0, "y": 3})");
    }

    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", content.path(), "lint"});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }

    // One document for each printed line: the findings first, then the "end" line with the totals.
    std::vector<rapidjson::Document> lines() const { return JsonLines(out.str()); }

    testing_support::TempContent content;
    std::ostringstream out, err;
};

// The baseline for the faults below. They are made from this level by changing arguments of
// level(), so a finding there comes from the change.
TEST_F(LintRun, TheCleanLevelHasNoFinding) {
    content.write("Level/Level_1.json", level());
    ASSERT_EQ(run({"--all"}), 0) << out.str() << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 1u) << out.str();
    EXPECT_STREQ(parsed[0]["event"].GetString(), "end");
    EXPECT_EQ(parsed[0]["levels"].GetInt(), 1);
    EXPECT_EQ(parsed[0]["errors"].GetInt(), 0);
    EXPECT_EQ(parsed[0]["warnings"].GetInt(), 0);
}

// One faulty level and the single finding it must give. An error makes the run exit with 4, a
// warning leaves it at 0.
struct Fault {
    const char* code;
    std::string level;  // the file's text
    bool error;
    int row, col;  // the cell named; -1 for none
};

TEST_F(LintRun, EachFaultGivesExactlyItsFinding) {
    const std::vector<Fault> faults = {
        {"unreadable", "[1, 2]", true, -1, -1},
        {"outside-grid", level(R"(, {"key": "red", "x": 1, "y": 10})"), true, 1, 10},
        {"outside-grid",
         level("", R"({"key": "star", "x": 1, "y": 0}, {"key": "star", "x": 200, "y": 0})",
               R"({"Key": "red"})", R"("Type": 0, "Number": 1, "Key": "star")"),
         true, 200, 0},
        {"cell-twice", level(R"(, {"key": "red", "x": 0, "y": 3})"), true, 0, 3},
        {"unknown-key", level(R"(, {"key": "bubble_teal", "x": 1, "y": 1})"), true, 1, 1},
        {"unknown-key", level(R"(, {"key": "red", "x": 1, "y": 1, "F": "fog"})"), true, 1, 1},
        {"unknown-key",
         level("", R"({"key": "star", "x": 1, "y": 0}, {"key": "coin", "x": 0, "y": 1})"), true, 0,
         1},
        {"floating", level(R"(, {"key": "red", "x": 3, "y": 4})"), true, 3, 4},
        {"floating-fixed", level(R"(, {"key": "shitou", "x": 3, "y": 4})"), false, 3, 4},
        {"tile-uncovered",
         level("", R"({"key": "star", "x": 1, "y": 0}, {"key": "zuanshi", "x": 5, "y": 5})"), false,
         5, 5},
        {"empty-pool", level("", R"({"key": "star", "x": 1, "y": 0})", ""), true, -1, -1},
        {"unknown-pool-key", level("", R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "teal"})"),
         true, -1, -1},
        {"goal-kind", withGoal(R"({"Key": "red"})", R"("Type": 7, "Number": 1, "Key": "star")"),
         true, -1, -1},
        // Two stars asked, one under the blue.
        {"goal-short", withGoal(R"({"Key": "red"})", R"("Type": 0, "Number": 2, "Key": "star")"),
         true, -1, -1},
        // Cats the level does not hold and the launcher does not bring.
        {"goal-short", withGoal(R"({"Key": "red"})", R"("Type": 1, "Number": 1, "Key": "cat")"),
         true, -1, -1},
        {"goal-short", withGoal(R"({"Key": "red"})", R"("Type": 2, "Number": 1, "Key": "baoshi")"),
         true, -1, -1},
        {"stars-order",
         level("", R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"})",
               R"("Type": 0, "Number": 1, "Key": "star")", "100, 300, 300"),
         true, -1, -1},
        {"stars-order",
         level("", R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"})",
               R"("Type": 0, "Number": 1, "Key": "star")", "0, 200, 300"),
         true, -1, -1},
        {"shots-short",
         level("", R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"})",
               R"("Type": 0, "Number": 1, "Key": "star")", "100, 200, 300", 0),
         true, -1, -1},
        // One shot for a goal of twelve reds: a shot takes four at best but in rare luck.
        {"shots-short",
         level(sixReds(), R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"})",
               R"("Type": 1, "Number": 12, "Key": "red")", "100, 200, 300", 1),
         true, -1, -1},
        // A cat counts only when lightning in its row bursts it; this row has none.
        {"goal-unreachable",
         level(R"(, {"key": "cat", "x": 1, "y": 1})", R"({"key": "star", "x": 1, "y": 0})",
               R"({"Key": "red"})", R"("Type": 1, "Number": 1, "Key": "cat")"),
         true, 1, 1},
        // The star lies under a crate that hangs from the ceiling: it never goes.
        {"goal-unreachable",
         crateInRow0(level("", R"({"key": "star", "x": 0, "y": 3})", R"({"Key": "red"})")), true, 0,
         3},
        // A gem of a colour the pool never brings never breaks.
        {"goal-unreachable",
         level(R"(, {"key": "baoshi", "x": 1, "y": 1, "C": 4})",
               R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"}, {"Key": "blue"})",
               R"("Type": 2, "Number": 1, "Key": "baoshi")"),
         true, 1, 1},
        {"gem-colour", level(R"(, {"key": "baoshi", "x": 1, "y": 1, "C": 99})"), true, 1, 1},
        {"no-bubbles",
         R"({"bubble": [], "tile": [], "sub": [], "ObjChance": [{"Key": "red"}],
             "Star": {"star1": 100, "star2": 200, "star3": 300},
             "LevelType": {"Type": 1, "Number": 1, "Key": "red"}, "BallNumber": 20})",
         true, -1, -1},
        // Six reds in the grid and ten in twenty shots from a pool of two: seventeen is too many.
        {"goal-short",
         withGoal(R"({"Key": "red"}, {"Key": "blue"})", R"("Type": 1, "Number": 17, "Key": "red")"),
         true, -1, -1},
        // Sixteen can be met, but only with the launcher's help.
        {"goal-from-launcher",
         withGoal(R"({"Key": "red"}, {"Key": "blue"})", R"("Type": 1, "Number": 16, "Key": "red")"),
         false, -1, -1},
        // A misspelt goal key is named as such, not as a goal the level falls short of.
        {"unknown-key", withGoal(R"({"Key": "red"})", R"("Type": 1, "Number": 3, "Key": "rde")"),
         true, -1, -1},
        // An entry the reader drops for want of a key.
        {"dropped-entry", level(R"(, {"x": 1, "y": 1, "C": 0})"), true, 1, 1},
        {"not-whole-number", level(R"(, {"key": "red", "x": 1, "y": 1, "C": 0.5})"), true, 1, 1},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.code) + ": " + fault.level);
        content.write("Level/Level_1.json", fault.level);
        ASSERT_EQ(run({"--level", "1"}), fault.error ? 4 : 0) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_EQ(parsed.size(), 2u) << out.str();
        const rapidjson::Value& finding = parsed[0];
        EXPECT_STREQ(finding["event"].GetString(), "finding");
        EXPECT_EQ(finding["level"].GetInt(), 1);
        EXPECT_STREQ(finding["code"].GetString(), fault.code);
        EXPECT_STREQ(finding["severity"].GetString(), fault.error ? "error" : "warning");
        EXPECT_GT(finding["message"].GetStringLength(), 0u);
        if (fault.row < 0) {
            EXPECT_TRUE(finding["cell"].IsNull());
        } else {
            ASSERT_TRUE(finding["cell"].IsArray());
            EXPECT_EQ(finding["cell"][0].GetInt(), fault.row);
            EXPECT_EQ(finding["cell"][1].GetInt(), fault.col);
        }
        EXPECT_EQ(parsed[1]["errors"].GetInt(), fault.error ? 1 : 0);
        EXPECT_EQ(parsed[1]["warnings"].GetInt(), fault.error ? 0 : 1);
    }
}

TEST_F(LintRun, AGemGoalNeedsAShotPerGem) {
    // Two gems need two hits of their colours; one shot cannot meet the goal.
    std::string gems;
    // Two gems in row 2, in columns 3 and 7, so the level holds as many as the goal asks and the
    // shots are what falls short.
    for (int centre : {3, 7}) {
        gems +=
            ", {\"key\": \"baoshi\", \"x\": 2, \"y\": " + std::to_string(centre) + ", \"C\": 0}";
    }
    content.write("Level/Level_1.json",
                  level(gems, R"({"key": "star", "x": 1, "y": 0})", R"({"Key": "red"})",
                        R"("Type": 2, "Number": 2, "Key": "baoshi")", "100, 200, 300", 1));
    EXPECT_EQ(run({"--level", "1"}), 4);
    // The code is looked for anywhere in the output, so this test does not mind other findings.
    EXPECT_NE(out.str().find("\"code\":\"shots-short\""), std::string::npos) << out.str();
}

// Why a file cannot be read is said, each way apart.
TEST_F(LintRun, AnUnreadableFileSaysWhy) {
    struct Case {
        const char* text;  // null: no file
        const char* says;
    };
    const Case cases[] = {
        {nullptr, "does not exist"},
        {R"({"bubble": [1 2]})",
         "is not JSON: Missing a comma or ']' after an array element at byte 14"},
        {"[1, 2]", "holds an array, not the JSON object of a level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::filesystem::remove(std::filesystem::path(content.path()) / "Level/Level_1.json");
        if (c.text) content.write("Level/Level_1.json", c.text);
        ASSERT_EQ(run({"--level", "1"}), 4) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        // A missing level also leaves its tutorial without a level.
        ASSERT_EQ(parsed.size(), c.text ? 2u : 3u) << out.str();
        EXPECT_STREQ(parsed[0]["code"].GetString(), "unreadable");
        EXPECT_NE(std::string(parsed[0]["message"].GetString()).find(c.says), std::string::npos)
            << parsed[0]["message"].GetString();
    }
}

// A shot count of 30.5 reads as none: both are said, and what to write.
TEST_F(LintRun, AShotCountThatIsNoWholeNumber) {
    std::string text = level();
    text.replace(text.find("\"BallNumber\": 20"), 16, "\"BallNumber\": 30.5");
    content.write("Level/Level_1.json", text);
    ASSERT_EQ(run({"--level", "1"}), 4);
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 3u) << out.str();
    EXPECT_STREQ(parsed[0]["code"].GetString(), "not-whole-number");
    EXPECT_NE(std::string(parsed[0]["message"].GetString()).find("\"BallNumber\" is 30.5"),
              std::string::npos)
        << parsed[0]["message"].GetString();
    EXPECT_STREQ(parsed[1]["code"].GetString(), "shots-short");
}

// Two hundred copies of one entry: five findings and one line for the rest, which still count.
TEST_F(LintRun, RepeatedFindingsAreSummarised) {
    std::string copies;
    for (int i = 0; i < 200; ++i) copies += R"(, {"key": "red", "x": 0, "y": 3})";
    content.write("Level/Level_1.json", level(copies));
    ASSERT_EQ(run({"--level", "1"}), 4);
    const std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 7u) << out.str();
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(parsed[i]["code"].GetString(), "cell-twice");
    EXPECT_FALSE(parsed[4].HasMember("repeats"));
    EXPECT_EQ(parsed[5]["repeats"].GetInt(), 195);
    EXPECT_TRUE(parsed[5]["cell"].IsNull());
    EXPECT_EQ(parsed[6]["errors"].GetInt(), 200);
}

TEST_F(LintRun, ALevelMissingFromTheMapAndATutorialWithoutItsLevel) {
    content.write("Level/Level_1.json", level());
    content.write("Level/Level_4.json", level());
    // The first tutorial is passed again because config() replaces the file; without it the star
    // of level 1 would count as not introduced.
    config(std::string(R"("guid_param": [)") + kFirstTutorial +
           R"(, {"level": 9, "picarray": []}])");
    ASSERT_EQ(run({"--all"}), 4) << err.str();
    const std::vector<rapidjson::Document> parsed = lines();
    // Levels 1 to 4: 2 and 3 have no file, 4 no row in the level map; the tutorial of 9 has no
    // level.
    ASSERT_EQ(parsed.size(), 5u) << out.str();
    // Findings come in the order of the levels, and the tutorial without a level follows them.
    // Level 1 gives none, and level 4 only the missing map row, since level 1 has introduced its
    // star already.
    const char* codes[] = {"unreadable", "unreadable", "no-map-point", "tutorial-no-level"};
    const int levels[] = {2, 3, 4, 9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(parsed[i]["code"].GetString(), codes[i]) << i;
        EXPECT_EQ(parsed[i]["level"].GetInt(), levels[i]) << i;
    }
    // The count takes in levels 2 and 3, which have no file, though levelCount in the
    // configuration is 1.
    EXPECT_EQ(parsed[4]["levels"].GetInt(), 4);
    EXPECT_EQ(parsed[4]["errors"].GetInt(), 4);
}

// Levels 2 and 3 bring rocks and a goal of diamonds, level 4 a goal of red bubbles; level 2's
// tutorial shows only the rocks, level 4 has none.
TEST_F(LintRun, AKindThatFirstComesWithoutItsTutorialPageIsFoundAtThatLevelOnly) {
    content.write("CSV/Point.csv",
                  "id,x,y,value3,page\n1,0,0,0,1\n2,0,0,0,1\n3,0,0,0,1\n"
                  "4,0,0,0,1\n");
    config(R"("guid_param": [{"level": 1, "picarray": [{"picname": "guid_pic_star"}]},
                             {"level": 2, "picarray": [{"picname": "guid_pic_rock"}]}])");
    content.write("Level/Level_1.json", level());
    const std::string rocksAndDiamonds =
        level(R"(, {"key": "shitou", "x": 1, "y": 1})", R"({"key": "zuanshi", "x": 1, "y": 0})",
              R"({"Key": "red"}, {"Key": "blue"})", R"("Type": 0, "Number": 1, "Key": "zuanshi")");
    content.write("Level/Level_2.json", rocksAndDiamonds);
    content.write("Level/Level_3.json", rocksAndDiamonds);
    content.write("Level/Level_4.json",
                  withGoal(R"({"Key": "red"})", R"("Type": 1, "Number": 3, "Key": "red")"));
    struct Case {
        std::vector<std::string> args;
        std::vector<std::pair<int, std::string>> found;  // level and the page it lacks
    };
    const Case cases[] = {
        {{"--all"}, {{2, "guid_pic_diamond"}, {4, "guid_pic_goal"}}},
        {{"--level", "2"}, {{2, "guid_pic_diamond"}}},
        {{"--level", "3"}, {}},  // level 2 came first
        {{"--level", "4"}, {{4, "guid_pic_goal"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        ASSERT_EQ(run(c.args), c.found.empty() ? 0 : 4) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_EQ(parsed.size(), c.found.size() + 1) << out.str();
        for (std::size_t i = 0; i < c.found.size(); ++i) {
            EXPECT_STREQ(parsed[i]["code"].GetString(), "not-introduced");
            EXPECT_STREQ(parsed[i]["severity"].GetString(), "error");
            EXPECT_TRUE(parsed[i]["cell"].IsNull());
            EXPECT_EQ(parsed[i]["level"].GetInt(), c.found[i].first);
            EXPECT_NE(std::string(parsed[i]["message"].GetString()).find(c.found[i].second),
                      std::string::npos)
                << parsed[i]["message"].GetString();
        }
    }
}

TEST_F(LintRun, RefusesBadArguments) {
    // No choice of levels, a flag without its value, a level below 1, and a stray word after
    // --all.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"--level"}, {"--level", "0"}, {"--all", "x"}}) {
        EXPECT_EQ(run(args), 2) << args.size();
        EXPECT_TRUE(out.str().empty());
    }
}

// A plain TEST, because it needs no folder of its own. Only errors change the status, so the
// shipped levels may still give warnings; findings go to standard output, which is why a failure
// prints that stream.
TEST(ShippedLevels, PassLint) {
    std::ostringstream out, err;
    EXPECT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "lint", "--all"}, out, err), 0)
        << out.str();
}

}  // namespace
}  // namespace bubblesim
