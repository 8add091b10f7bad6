/*
 * Runs the tool inside the test process by handing RunBubblesim an argument list and two string
 * streams, then checks the exit code and what each stream holds. The codes form a contract: 0 for
 * success, 1 for content that cannot be read, 2 for bad arguments. Tests go through run(), which
 * empties the streams first, and then json(), which parses the output of that latest run. Content
 * comes either from the shipped folder or from files a test writes into its own temporary one.
 */
#include "tools/bubblesim/dispatcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/data/bubble_data.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "support/temp_content.h"

namespace bubblesim {
namespace {

class Bubblesim : public ::testing::Test {
protected:
    // These singletons outlive a run, so dropping them keeps data loaded from one test's folder
    // out of the next test. This happens once per test, not between two run() calls in the same
    // test.
    void TearDown() override {
        game::BubbleData::destroyInstance();
        game::LevelData::destroyInstance();
        game::LevelMapData::destroyInstance();
        game::UiConfig::destroyInstance();
    }
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }
    // The parsed document owns copies of its strings, so it stays valid after a later run()
    // empties the stream. A parse error is reported without stopping the test, because a fatal
    // assertion cannot be used in a function that returns a value.
    rapidjson::Document json() {
        rapidjson::Document document;
        document.Parse(out.str().c_str());
        EXPECT_FALSE(document.HasParseError()) << out.str();
        return document;
    }
    testing_support::TempContent content;  // restores the content root the tool changes
    std::ostringstream out, err;
};

TEST_F(Bubblesim, BadArgumentsExitTwoWithAReason) {
    // The text in says is a fragment to be found anywhere in the error output, not the whole
    // message.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string root = BUBBLE_CONTENT;
    // Most rows name the real content folder, so that only the arguments can be at fault. For the
    // level number, "2x" tries text after valid digits, and 99999999999 tries a number above
    // 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {{}, "no command"},
        {{"--content", root, "frob"}, "unknown command \"frob\""},
        {{"--content"}, "--content needs a folder"},
        {{"--content", "", "config"}, "--content needs a folder"},
        {{"--content=", "config"}, "--content needs a folder"},
        {{"--content", content.path() + "/nothing", "config"}, "does not exist"},
        {{"--content", root, "level"}, "level number"},
        {{"--content", root, "level", "0"}, "level number"},
        {{"--content", root, "level", "-3"}, "level number"},
        {{"--content", root, "level", "2x"}, "level number"},
        {{"--content", root, "level", "99999999999"}, "level number"},
        {{"--content", root, "level", "1", "2"}, "level number"},
        {{"--content", root, "csv"}, "one content path"},
        {{"--content", root, "csv", "/etc/passwd"}, "not a path inside the content"},
        {{"--content", root, "csv", "../CMakeLists.txt"}, "not a path inside the content"},
        {{"--content", root, "config", "extra"}, "takes no arguments"},
        // Flags are given once each; a flag's value is a value whatever it looks like.
        {{"--content", root, "--content", root, "config"}, "--content is given twice"},
        {{"--content=" + root, "--content", root, "config"}, "--content is given twice"},
        {{"--log", "loud", "config"}, "--log wants warning, info or debug"},
        {{"--log=info", "--log", "debug", "config"}, "--log is given twice"},
        {{"--content", root, "play", "--level", "--help"}, "--level wants"},
        {{"--content", root, "play", "--level", "1", "--seed", "-h"}, "--seed wants"},
    };
    // The checks are not fatal, so one bad row does not hide the others; the joined arguments tell
    // which row failed.
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        EXPECT_EQ(run(c.args), 2) << line;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << line << "\n" << err.str();
        EXPECT_EQ(out.str(), "") << line;
    }
}

TEST_F(Bubblesim, UnreadableContentExitsOne) {
    // Valid JSON with an array at the top, so it gets past the parser and is refused for its
    // shape. The other files asked for below are never written by this test.
    content.write("Level/Level_1.json", "[1, 2]");
    const std::string root = "--content=" + content.path();
    EXPECT_EQ(run({root, "level", "1"}), 1);
    EXPECT_NE(err.str().find("not a JSON object"), std::string::npos);
    EXPECT_EQ(run({root, "level", "2"}), 1);
    EXPECT_EQ(run({root, "csv", "CSV/Bubble.csv"}), 1);
    EXPECT_EQ(run({root, "config"}), 1);
    EXPECT_EQ(out.str(), "");
}

TEST_F(Bubblesim, CsvShowsCellsAndTheCataloguesRecords) {
    // The quoted cell holds a comma, the lines end in different ways, and the last row has a
    // single cell.
    content.write("CSV/Bubble.csv", "key,c,arm\r\n\"a,b\",1,x\r\nlone\n");
    ASSERT_EQ(run({"csv", "--content", content.path(), "CSV/Bubble.csv"}), 0) << err.str();
    rapidjson::Document table = json();
    // The final line break does not start a fourth row.
    EXPECT_EQ(table["rows"].GetInt(), 3);
    EXPECT_EQ(table["maxCols"].GetInt(), 3);
    EXPECT_STREQ(table["cells"][1][0].GetString(), "a,b");
    // Rows are split at \n alone, so the \r stays in the last cell.
    EXPECT_STREQ(table["cells"][1][2].GetString(), "x\r");
    EXPECT_EQ(table["cells"][2].Size(), 1u);
    // Three rows give two records because the header is not one; the short row still counts, and
    // its absent arm cell reads as empty text.
    ASSERT_EQ(table["records"].Size(), 2u);
    EXPECT_STREQ(table["records"][0]["key"].GetString(), "a,b");
    EXPECT_STREQ(table["records"][1]["armName"].GetString(), "");

    // A path that is not a known catalogue gets its cells but no records. The flag stands before
    // the command here and after it above; both orders are accepted.
    content.write("CSV/Other.csv", "a,b\n");
    ASSERT_EQ(run({"--content", content.path(), "csv", "CSV/Other.csv"}), 0);
    EXPECT_FALSE(json().HasMember("records"));
}

TEST_F(Bubblesim, LevelAndConfigOfTheShippedContent) {
    // The expected values are those of the shipped files, so editing level 8 or the shop means
    // updating them here.
    ASSERT_EQ(run({"--content", BUBBLE_CONTENT, "level", "8"}), 0) << err.str();
    rapidjson::Document level = json();
    EXPECT_EQ(level["LevelType"]["Type"].GetInt(), 2);
    EXPECT_STREQ(level["LevelType"]["Key"].GetString(), "baoshi");
    EXPECT_GT(level["bubble"].Size(), 0u);

    ASSERT_EQ(run({"--content", BUBBLE_CONTENT, "config"}), 0) << err.str();
    rapidjson::Document config = json();
    EXPECT_EQ(config["shop"].Size(), 5u);
    EXPECT_EQ(config["skillitems"][0]["param"].Size(), 3u);
    EXPECT_EQ(config["maxConfigLevel"].GetInt(), config["levelCount"].GetInt());
    // The float nearest 4.99 widens to about 4.98999977 as a double, which would fail this
    // comparison; it passes only if the short text "4.99" was written.
    EXPECT_DOUBLE_EQ(config["shop"][1]["price"].GetDouble(), 4.99);  // shortest float text
    EXPECT_TRUE(config["goalmaps"][0].HasMember("static"));
}

TEST_F(Bubblesim, HelpGoesToStandardOutput) {
    // Help that was asked for is a success, unlike the empty command line, which exits with 2.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("level N"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace bubblesim
