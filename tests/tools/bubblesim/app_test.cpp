// bubblesim app: the whole application from its launch, on the shipped content, step by step,
// with a line for every screen it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/state/coin_packs.h"
#include "game/state/user_data.h"
#include "tests/tools/bubblesim/sim_fixture.h"
#include "tools/bubblesim/app_play.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_screens.h"
#include "tools/bubblesim/app_steps.h"

namespace bubblesim {
namespace {

// The shipped content with the levels of tests/data/app in place of the shipped ones of the
// same numbers: a first level that is lost in two shots whatever is played.
class AppContent : public testing_support::TempContent {
public:
    AppContent() {
        namespace fs = std::filesystem;
        const fs::path root(path());
        for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_CONTENT)) {
            if (entry.path().filename() != "Level") {
                fs::create_symlink(entry.path(), root / entry.path().filename());
            }
        }
        fs::create_directory(root / "Level");
        const fs::path fixtures = BUBBLE_TEST_DATA "/app/Level";
        for (const fs::directory_entry& level :
             fs::directory_iterator(fs::path(BUBBLE_CONTENT) / "Level")) {
            const fs::path name = level.path().filename();
            const fs::path fixture = fixtures / name;
            fs::create_symlink(fs::exists(fixture) ? fixture : level.path(), root / "Level" / name);
        }
    }
};

// The shipped content with the map's back button moved half off the left edge of the screen.
class BackButtonOffScreen : public testing_support::TempContent {
public:
    BackButtonOffScreen() {
        namespace fs = std::filesystem;
        const fs::path root(path()), shipped(BUBBLE_CONTENT);
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "UI") {
                fs::create_symlink(entry.path(), root / entry.path().filename());
            }
        }
        fs::create_directory(root / "UI");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "UI")) {
            if (entry.path().filename() != "Level_UI.ExportJson") {
                fs::create_symlink(entry.path(), root / "UI" / entry.path().filename());
            }
        }
        std::ifstream in(shipped / "UI/Level_UI.ExportJson");
        std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "\"name\": \"btn_back\",\n        \"position\": [60, 1215]";
        const std::size_t at = layout.find(from);
        EXPECT_NE(at, std::string::npos) << "the map's layout has moved its back button";
        if (at != std::string::npos) {
            layout.replace(at, from.size(),
                           "\"name\": \"btn_back\",\n        \"position\": [5, 1215]");
        }
        write("UI/Level_UI.ExportJson", layout);
    }
};

class AppRunTest : public SimRun {
protected:
    int app(const std::vector<std::string>& steps, const std::string& root = BUBBLE_CONTENT) {
        std::vector<std::string> args = {"--content", root, "app"};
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
    // The shot lines, in order.
    std::vector<rapidjson::Document> shots() const {
        std::vector<rapidjson::Document> all = lines(), found;
        for (rapidjson::Document& line : all) {
            if (std::string(line["event"].GetString()) == "shot") found.push_back(std::move(line));
        }
        return found;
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

TEST_F(AppRunTest, TheResultsNextButtonOpensTheNextLevel) {
    ASSERT_EQ(app({"tap:btn_play", "level:1", "bot", "tap:btn_continue", "shot:360,900"}), 0)
        << err.str();
    const std::vector<std::string> seen = screens();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"result", "level-loading", "level"}));
    const std::vector<rapidjson::Document> fired = shots();
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back()["shots_left"].GetInt(), 21);  // level 2 starts with 22 shots
    EXPECT_EQ(last()["unlocked"].GetInt(), 2);
}

TEST_F(AppRunTest, ALostLevelsOfferBoughtWithCoinsGivesThreeShotsThenTheResult) {
    AppContent fixture;
    ASSERT_EQ(app({"tap:btn_play", "level:1", "bot", "tap:reborn_btn_buy", "bot"}, fixture.path()),
              0)
        << err.str();
    const std::vector<std::string> seen = screens();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"offer", "level", "result"}));
    std::vector<int> shotsLeft;
    for (const rapidjson::Document& shot : shots())
        shotsLeft.push_back(shot["shots_left"].GetInt());
    EXPECT_EQ(shotsLeft, (std::vector<int>{1, 0, 2, 1, 0}));
    const rapidjson::Document& end = last();
    EXPECT_EQ(end["coins"].GetInt(), 490);  // the first start's 500, less the offer's 10
    EXPECT_EQ(end["unlocked"].GetInt(), 1);
}

// The offer hides while the coin shop it opened is up, and comes back once the shop has played
// its closing animation: the step after the close waits for it and lands on the offer.
TEST_F(AppRunTest, TheShopOpenedFromTheOfferIsTheShopUntilItHasClosed) {
    AppContent fixture;
    ASSERT_EQ(app({"tap:btn_play", "level:1", "bot", "tap:btn_coins", "tap:buy_btn_close",
                   "tap:reborn_btn_buy", "bot"},
                  fixture.path()),
              0)
        << err.str();
    const std::vector<std::string> seen = screens();
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 5, seen.end()),
              (std::vector<std::string>{"offer", "shop", "offer", "level", "result"}));
}

TEST_F(AppRunTest, PauseRestartsTheLevelAnewAndResumesIt) {
    AppContent fixture;
    // The first shot also closes the first level's tutorial, during which pause is refused.
    ASSERT_EQ(
        app({"tap:btn_play", "level:1", "shot:360,744", "tap:main_pause_bt", "tap:btn_restart",
             "shot:360,744", "tap:main_pause_bt", "tap:btn_resume", "shot:360,744"},
            fixture.path()),
        0)
        << err.str();
    const std::vector<std::string> seen = screens();
    const std::vector<std::string> afterFirstShot = {"pause", "level-loading", "level", "tutorial",
                                                     "level", "pause",         "level", "offer"};
    ASSERT_GE(seen.size(), afterFirstShot.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - afterFirstShot.size(), seen.end()),
              afterFirstShot);
    std::vector<int> shotsLeft, indices;
    std::vector<std::string> hashes;
    for (const rapidjson::Document& shot : shots()) {
        shotsLeft.push_back(shot["shots_left"].GetInt());
        indices.push_back(shot["index"].GetInt());
        hashes.push_back(shot["hash"].GetString());
    }
    // The restart gives the level back as it began (its shots counted anew, though its game
    // scene may take the address of the one it replaced); the resume goes on where it was.
    EXPECT_EQ(shotsLeft, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(AppRunTest, ASkillUsedUpIsBoughtWithCoinsFromItsButtonOnTheHud) {
    AppContent fixture;
    // The first skill's three bombs of a first start, fired over the offer's shots; then its
    // button buys one for 90 coins.
    ASSERT_EQ(
        app({"tap:btn_play", "level:1", "shot:360,744", "tap:main_skill1_pic", "shot:360,744",
             "tap:reborn_btn_buy", "tap:main_skill1_pic", "shot:360,744", "tap:main_skill1_pic",
             "shot:360,744", "tap:main_skill1_bt", "tap:btn_buy_1", "wait:1"},
            fixture.path()),
        0)
        << err.str();
    const std::vector<std::string> seen = screens();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()),
              (std::vector<std::string>{"buy", "level"}));
    EXPECT_EQ(last()["coins"].GetInt(), 500 - 10 - 90);
}

// The host answers a purchase through its callback; without a Java VM the test answers it, in the
// same process as the running application.
TEST(AppInProcess, ACoinPackBoughtFromTheMapIsCreditedWhenTheHostAnswers) {
    engine::FileAccess& files = engine::FileAccess::shared();
    const std::string formerRoot = files.contentRoot();
    files.setContentRoot(BUBBLE_CONTENT);
    testing_support::TempFolder data;
    std::ostringstream screensSeen;
    {
        AppRun app(RunOptions{}, data.path(), screensSeen);
        ASSERT_TRUE(app.launched());
        const auto tap = [&](const char* name) {
            ASSERT_TRUE(app.settle()) << name;
            std::string why;
            engine::Node* widget = FindTappable(name, why);
            ASSERT_NE(widget, nullptr) << why;
            app.runner().tap(CentreOf(*widget));
            app.runFrame();
            ASSERT_TRUE(app.settle()) << name;
        };
        tap("btn_play");
        tap("btn_coins");
        EXPECT_EQ(app.screen(), "shop");
        tap("btn_buy_4.99");  // the second pack: 550 coins
        EXPECT_EQ(app.screen(), "map");
        EXPECT_EQ(game::UserData::sharedUserData()->GetUserGold(), 500);  // not before the answer

        game::HostCallbacks::paySucc(game::kCoinPacks[1].productId);
        app.runFrame();
        EXPECT_EQ(game::UserData::sharedUserData()->GetUserGold(), 1050);
        std::string shown;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            auto* label = dynamic_cast<engine::DigitLabelWidget*>(node);
            if (label && label->name() == "AtlasLabel_coins") shown = label->text();
            for (engine::Node* child : node->children()) find(child);
        };
        find(engine::Director::shared().runningScene());
        EXPECT_EQ(shown, "1050");  // the map's coin count
    }
    files.setContentRoot(formerRoot);
}

// Performs `bubblesim app` steps on the running application; false when one could not be done.
bool DoSteps(AppRun& app, const std::vector<std::string>& texts, std::ostream& out) {
    std::vector<AppStep> steps(texts.size());
    std::string error;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!ParseAppStep(texts[i], steps[i], error)) return false;
    }
    return PlayAppSteps(app, steps, out, [](const ShotReport&) { return true; }).allDone;
}

// The offer of more shots asked for a video that was abandoned, and was closed; on the map a
// free-coins video then pays its coins. The host's answers come from the test.
TEST(AppInProcess, AnOfferClosedAfterItsVideoLeavesTheNextVideosCoinsToTheMap) {
    AppContent fixture;
    testing_support::TempFolder data;
    std::ostringstream out;
    game::OpJni::_isVideoReady = true;  // no host: the stored answer stands
    {
        AppRun app(RunOptions{}, data.path(), out);
        ASSERT_TRUE(app.launched());
        ASSERT_TRUE(DoSteps(app, {"tap:btn_play", "level:1", "bot", "tap:btn_free"}, out))
            << out.str();
        EXPECT_EQ(app.screen(), "offer");
        game::HostCallbacks::coinsRewardFail();  // its notice takes every touch for 2.5 s
        ASSERT_TRUE(DoSteps(
            app, {"wait:3", "tap:btn_close", "tap:btn_menu", "wait:3", "tap:btn_FreeCoins"}, out))
            << out.str();
        game::OpJni::_isVideoReady = true;
        ASSERT_TRUE(DoSteps(app, {"tap:btn_free"}, out)) << out.str();
        const int before = game::UserData::sharedUserData()->GetUserGold();
        game::HostCallbacks::coinsReward(70);
        ASSERT_TRUE(DoSteps(app, {"wait:1.5"}, out)) << out.str();
        EXPECT_EQ(game::UserData::sharedUserData()->GetUserGold(), before + 70);
    }
    game::OpJni::_isVideoReady = false;
}

// An application ended while the result screen shows, and started again.
TEST_F(AppRunTest, AnApplicationEndedOnTheResultStartsAgainWithTheMusicAsThePlayerSetIt) {
    testing_support::TempFolder data;
    ASSERT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "app", "--data", data.path(), "--do",
                            "tap:btn_play", "--do", "level:1", "--do", "bot"},
                           out, err),
              0)
        << err.str();
    ASSERT_STREQ(last()["screen"].GetString(), "result");

    engine::FileAccess& files = engine::FileAccess::shared();
    const std::string formerRoot = files.contentRoot();
    files.setContentRoot(BUBBLE_CONTENT);
    {
        std::ostringstream screensSeen;
        AppRun app(RunOptions{}, data.path(), screensSeen);
        ASSERT_TRUE(app.launched());
        ASSERT_TRUE(app.settle());
        EXPECT_EQ(app.screen(), "title");
        EXPECT_TRUE(game::SoundControl::sharedSoundControl()->GetIsSoundOn());
        // The title's music box is ticked for "off".
        const engine::CheckBox* music = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            auto* box = dynamic_cast<engine::CheckBox*>(node);
            if (box && box->name() == "CheckBox_music") music = box;
            for (engine::Node* child : node->children()) find(child);
        };
        find(engine::Director::shared().runningScene());
        ASSERT_NE(music, nullptr);
        EXPECT_FALSE(music->isSelected());
    }
    files.setContentRoot(formerRoot);
}

TEST_F(AppRunTest, TheBackKeyLeadsFromTheMapToTheTitle) {
    ASSERT_EQ(app({"tap:btn_play", "back", "background", "wait:1", "foreground"}), 0) << err.str();
    EXPECT_EQ(screens(), (std::vector<std::string>{"loading", "title", "map", "title"}));
}

TEST_F(AppRunTest, AStepThatCannotBeDoneStopsTheRunWithStatusThree) {
    const BackButtonOffScreen offScreen;
    struct Case {
        std::vector<std::string> steps;
        const char* failing;
        const char* why;  // for a tap
        std::string root = BUBBLE_CONTENT;
    };
    const Case cases[] = {
        {{"tap:no_such_widget"}, "tap:no_such_widget", "no widget or menu item"},
        {{"tap:btn_play", "level:2"}, "level:2", ""},  // locked on a first start
        {{"bot"}, "bot", ""},                          // not in a level
        // A finger cannot reach what a dialog covers, nor what the host offers nothing for...
        {{"tap:btn_play", "tap:btn_coins", "tap:btn_back"}, "tap:btn_back", "under the shop"},
        {{"tap:btn_play", "tap:btn_FreeCoins"}, "tap:btn_FreeCoins", "hidden or disabled"},
        // ... nor a button half off the screen.
        {{"tap:btn_play", "tap:btn_back"},
         "tap:btn_back",
         "not wholly inside the visible area",
         offScreen.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        ASSERT_EQ(app(c.steps, c.root), 3) << err.str();
        const std::vector<rapidjson::Document> all = lines();
        const rapidjson::Document& step = all[all.size() - 2];
        EXPECT_STREQ(step["do"].GetString(), c.failing);
        EXPECT_FALSE(step["ok"].GetBool());
        if (*c.why) {
            ASSERT_TRUE(step.HasMember("why"));
            EXPECT_NE(std::string(step["why"].GetString()).find(c.why), std::string::npos)
                << step["why"].GetString();
        }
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
