// bubblesim app: the whole application from its launch, on the shipped content, step by step,
// with a line for every screen it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

class AppRunTest : public SimRun {
protected:
    int app(const std::vector<std::string>& steps) {
        std::vector<std::string> args = {"--content", BUBBLE_CONTENT, "app"};
        for (const std::string& step : steps) args.insert(args.end(), {"--do", step});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }
    // The screens in the order they came, each once where it stayed for a while.
    std::vector<std::string> screens() const {
        std::vector<std::string> seen;
        for (const rapidjson::Document& line : lines()) {
            if (std::string(line["event"].GetString()) == "screen") {
                seen.push_back(line["screen"].GetString());
            }
        }
        return seen;
    }
    const rapidjson::Document& last() {
        parsed_ = lines();
        return parsed_.back();
    }

private:
    std::vector<rapidjson::Document> parsed_;
};

TEST_F(AppRunTest, FromTheTitleThroughTheMapIntoALevelAndItsResult) {
    ASSERT_EQ(app({"tap:btn_play", "level:1", "bot"}), 0) << err.str();
    const std::vector<std::string> expected = {"loading", "title", "map", "level-loading", "level"};
    const std::vector<std::string> seen = screens();
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), expected);
    EXPECT_EQ(seen.back(), "result");
    const rapidjson::Document& end = last();
    EXPECT_STREQ(end["event"].GetString(), "end");
    EXPECT_STREQ(end["screen"].GetString(), "result");
    EXPECT_EQ(end["unlocked"].GetInt(), 2);  // the bot wins level 1
}

TEST_F(AppRunTest, TheBackKeyLeadsFromTheMapToTheTitle) {
    ASSERT_EQ(app({"tap:btn_play", "back", "background", "wait:1", "foreground"}), 0) << err.str();
    EXPECT_EQ(screens(), (std::vector<std::string>{"loading", "title", "map", "title"}));
}

TEST_F(AppRunTest, AStepThatCannotBeDoneStopsTheRunWithStatusThree) {
    struct Case {
        std::vector<std::string> steps;
        const char* failing;
    };
    const Case cases[] = {
        {{"tap:no_such_widget"}, "tap:no_such_widget"},
        {{"tap:btn_play", "level:2"}, "level:2"},  // locked on a first start
        {{"bot"}, "bot"},                          // not in a level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        ASSERT_EQ(app(c.steps), 3) << err.str();
        const std::vector<rapidjson::Document> all = lines();
        const rapidjson::Document& step = all[all.size() - 2];
        EXPECT_STREQ(step["do"].GetString(), c.failing);
        EXPECT_FALSE(step["ok"].GetBool());
        EXPECT_STREQ(all.back()["event"].GetString(), "end");
    }
}

TEST_F(AppRunTest, AStepThatIsNoStepIsABadArgument) {
    for (const char* step : {"tapp:x", "tap:", "level:0", "wait:-1", "touch:1", "back:3"}) {
        EXPECT_EQ(app({step}), 2) << step;
        EXPECT_NE(err.str().find("is not a step"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace bubblesim
