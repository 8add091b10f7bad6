/*
 * Checks how the game's shared state fills the stored progress at a first start, keeps it at later
 * ones, caches coins and skill counts, and credits bought coin packs. A test writes its content
 * first, because the first global() call runs the start-up against whatever is there. restart()
 * then makes the next global() call start again from the saved settings. Results are read through
 * global(), through progress() behind it, and as raw keys in store(), while outside effects are
 * compared as ordered strings in `calls`.
 */
#include "game/state/global_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "state_fixture.h"
#include "support/log_capture.h"

namespace game {
namespace {

// The order of the shop entries matters: the first is credited for the first product and the fifth
// for the fifth, so the coins in PackCase below must follow these numbers.
const char* kConfig = R"({
  "initgold": 300,
  "initskill": [{"skillth": 0, "num": 2}, {"skillth": 1, "num": 1}, {"skillth": 2, "num": 5}],
  "shop": [{"goldnumber": 100}, {"goldnumber": 550}, {"goldnumber": 1200},
           {"goldnumber": 2600}, {"goldnumber": 7000}]
})";

class GlobalState : public StateTest {
protected:
    // A content root with `levelFiles` level files, `mapLevels` map rows and the configuration.
    void makeContent(int levelFiles, int mapLevels, const std::string& config = kConfig) {
        for (int level = 1; level <= levelFiles; ++level) {
            content.write("Level/Level_" + std::to_string(level) + ".json", "{}");
        }
        std::string points = "id,x,y,v,page\n";
        for (int level = 1; level <= mapLevels; ++level) {
            // Integer division puts levels 1 to 19 on page 1, 20 to 39 on page 2 and level 40 on
            // page 3.
            points += std::to_string(level) + ",100,100,0," + std::to_string(1 + level / 20) + "\n";
        }
        content.write("CSV/Point.csv", points);
        content.write("UI/ui_cfg.json", config);
    }
    GlobalData& global() { return *GlobalData::sharedGlobalData(); }
};

TEST_F(GlobalState, FirstStartFillsTheProgress) {
    makeContent(3, 3);
    global();
    EXPECT_TRUE(progress().GetLevelDataInited());
    EXPECT_EQ(progress().GetDesignLevelNum(), 3);
    // The keys start at level 0, so three level files give four entries, 0 to 3, and none for
    // level 4.
    for (int level = 0; level <= 3; ++level) {
        EXPECT_EQ(store().getString("LEVEL_STAR_" + std::to_string(level)), "MA==") << level;
        EXPECT_EQ(store().getString("LEVEL_SCORE_" + std::to_string(level)), "MA==") << level;
    }
    EXPECT_FALSE(store().contains("LEVEL_STAR_4"));
    EXPECT_EQ(progress().GetUserGold(), 300);
    EXPECT_EQ(global().GetUserGold(), 300);
    EXPECT_EQ(progress().GetXXSkillNum(0), 2);
    EXPECT_EQ(progress().GetXXSkillNum(1), 1);
    EXPECT_EQ(progress().GetXXSkillNum(2), 5);
    EXPECT_EQ(progress().GetUnlockLevel(), 1);
    // Without a sound control the switches are stored directly.
    EXPECT_TRUE(store().getBool("MUSIC_ON"));
    EXPECT_TRUE(store().getBool("SOUND_ON"));
    EXPECT_EQ(calls, (std::vector<std::string>{"event max_unlock_level max_unlock_level 1",
                                               "user level 1"}));
    EXPECT_EQ(global().getLevelPointFilePath(), "CSV/Point.csv");
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel(), 3);
}

TEST_F(GlobalState, FirstStartSwitchesSoundOnThroughTheSoundControl) {
    makeContent(1, 1);
    // Stored as off beforehand, so that a direct write by the start-up would show as true at the
    // end.
    store().setBool("MUSIC_ON", false);
    StateHooks::shared().setMusicSwitch = [this](bool on) {
        calls.push_back(on ? "music on" : "music off");
    };
    StateHooks::shared().setEffectSwitch = [this](bool on) {
        calls.push_back(on ? "fx on" : "fx off");
    };
    global();
    EXPECT_EQ(calls, (std::vector<std::string>{"event max_unlock_level max_unlock_level 1",
                                               "user level 1", "music on", "fx on"}));
    EXPECT_FALSE(store().getBool("MUSIC_ON"));  // storing is the sound control's part then
}

TEST_F(GlobalState, FirstStartWithoutLevelFilesOpensNoLevel) {
    // Three map rows but no level file: the files, not the rows, decide what can be opened.
    makeContent(0, 3);
    global();
    EXPECT_EQ(progress().GetUnlockLevel(), 0);
}

TEST_F(GlobalState, SecondStartLeavesTheProgressAlone) {
    makeContent(3, 3);
    global().SetUserGold(999);  // flushed, and the first-start marker with it
    progress().SetUnlockLevel(3, false);
    progress().SetLevelStarNum(2, 3);

    restart();
    makeContent(5, 5);  // the game grew
    global();
    EXPECT_EQ(global().GetUserGold(), 999);
    EXPECT_EQ(progress().GetUnlockLevel(), 3);
    EXPECT_EQ(progress().GetLevelStarNum(2), 3);
    EXPECT_EQ(progress().GetXXSkillNum(2), 5);
    // The level count follows the two new files, but a later start adds no star entry for them.
    EXPECT_EQ(progress().GetDesignLevelNum(), 5);
    EXPECT_FALSE(store().contains("LEVEL_STAR_4"));
    EXPECT_TRUE(calls.empty());
}

// A damaged file that lost the first-start marker (here to a token the format cannot hold)
// but kept progress: the fill leaves what was read back alone and adds only what is missing.
TEST_F(GlobalState, ProgressReadBackWithoutTheFirstStartMarkerIsNotReset) {
    makeContent(3, 3);
    // The literals join into one settings file that holds stars for level 2 only and no skill
    // counts, so the start-up has gaps to fill: level 3 gets 0 stars and skill 2 its configured 5.
    std::ofstream(settings.path() + "/settings.json", std::ios::binary)
        << R"({"version":1,"entries":{"LEVEL_STAR_2":{"string":"Mw=="},)"
        << R"("TheGameIsInited":{"bool":NaN},)"
        << R"("UNLOCK_LEVEL":{"string":"OQ=="},"USER_GOLD":{"string":"NDMyMQ=="}}})";
    restart();
    // The capture must stand before global(), since the warning is logged during that first call.
    engine::LogCapture log;
    global();
    EXPECT_EQ(log.count("without the first-start marker"), 1);
    EXPECT_EQ(global().GetUserGold(), 4321);
    EXPECT_EQ(progress().GetUnlockLevel(), 9);
    EXPECT_EQ(progress().GetLevelStarNum(2), 3);
    EXPECT_EQ(progress().GetLevelStarNum(3), 0);
    EXPECT_TRUE(store().contains("LEVEL_STAR_3"));
    EXPECT_EQ(progress().GetXXSkillNum(2), 5);
    EXPECT_TRUE(progress().GetLevelDataInited());
}

TEST_F(GlobalState, DebugOpensEveryLevelThatHasAFileAtEveryStart) {
    const std::string debugConfig = R"({"debug": true, "initgold": 10})";
    // With 30 files and 40 map rows the expected level is 30, which tells the two counts apart.
    makeContent(30, 40, debugConfig);
    global();
    EXPECT_EQ(progress().GetUnlockLevel(), 30);
    // Lowered to 2 so that reaching 30 again proves the second start opened the levels anew.
    progress().SetUnlockLevel(2, false);
    restart();
    global();
    EXPECT_EQ(progress().GetUnlockLevel(), 30);
}

TEST_F(GlobalState, SkillCountsAreReadFromTheStoreOnce) {
    makeContent(1, 1);
    // This first read caches even a 0, which is why the 4 stored next stays unseen; coins behave
    // differently, as the test below shows.
    EXPECT_EQ(global().GetXXSkillNum(7), 0);
    progress().SetXXSkillNum(7, 4);  // behind the cache's back
    EXPECT_EQ(global().GetXXSkillNum(7), 0);
    global().SetXXSkillNum(7, 6);
    EXPECT_EQ(global().GetXXSkillNum(7), 6);
    global().SetXXSkillNum(8, 1);  // not asked for before: joins the cache
    progress().SetXXSkillNum(8, 9);
    EXPECT_EQ(global().GetXXSkillNum(8), 1);
}

TEST_F(GlobalState, NoCoinsAreReadAgainAtEachCall) {
    // An empty configuration gives no starting coins, so the balance begins at 0.
    makeContent(1, 1, "{}");
    EXPECT_EQ(global().GetUserGold(), 0);
    progress().SetUserGold(50);
    EXPECT_EQ(global().GetUserGold(), 50);  // 0 was not worth caching
    // The 50 was cached by the read above, so this 80 goes unnoticed.
    progress().SetUserGold(80);
    EXPECT_EQ(global().GetUserGold(), 50);
}

// One product and what buying it must cause. `event` also names the test case, so it must be
// unique and hold only letters, digits and underscores.
struct PackCase {
    const char* productId;
    int coins;
    const char* notification;
    const char* event;
};

// GlobalState is already a gtest fixture, so only the parameter interface is added and makeContent
// and global() stay usable.
class CoinPacks : public GlobalState, public ::testing::WithParamInterface<PackCase> {};

TEST_P(CoinPacks, EachProductCreditsItsPack) {
    makeContent(1, 1);
    global();
    // Drops the start-up's own events, leaving only what the purchase causes.
    calls.clear();
    listen({GetParam().notification});
    global().ShopSuccess(GetParam().productId);
    EXPECT_EQ(global().GetUserGold(), 300 + GetParam().coins);
    EXPECT_EQ(progress().GetUserGold(), 300 + GetParam().coins);
    const std::string event = GetParam().event;
    // The order is part of the check: message, then sound, then event. The second product, for
    // example, ends at 300 + 550 = 850 coins.
    EXPECT_EQ(calls,
              (std::vector<std::string>{std::string("post ") + GetParam().notification,
                                        "effect buy", "event " + event + " " + event + " 1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Products, CoinPacks,
    ::testing::Values(PackCase{"com.velmaroot.coins1", 100, "shop_099_msg", "shop_1"},
                      PackCase{"com.velmaroot.coins2", 550, "shop_499_msg", "shop_2"},
                      PackCase{"com.velmaroot.coins3", 1200, "shop_999_msg", "shop_3"},
                      PackCase{"com.velmaroot.coins4", 2600, "shop_1999_msg", "shop_4"},
                      PackCase{"com.velmaroot.coins5", 7000, "shop_4999_msg", "shop_5"}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.event); });

TEST_F(GlobalState, UnknownProductOrMissingPackCreditsNothing) {
    // Only two packs are configured, so the third and fifth products are known ids without a pack;
    // the upper-case id shows that matching is case-sensitive.
    makeContent(1, 1, R"({"initgold": 300, "shop": [{"goldnumber": 1}, {"goldnumber": 2}]})");
    global();
    calls.clear();
    // Listens for all five pack messages, as one posted by mistake would otherwise not reach
    // `calls`.
    listen({"shop_099_msg", "shop_499_msg", "shop_999_msg", "shop_1999_msg", "shop_4999_msg"});
    for (const char* id :
         {"com.velmaroot.coins6", "com.velmaroot.coins", "", "COM.VELMAROOT.COINS1",
          "com.velmaroot.coins3", "com.velmaroot.coins5"}) {
        global().ShopSuccess(id);
    }
    EXPECT_EQ(global().GetUserGold(), 300);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalState, CoinsStayWithinAnIntOnADamagedStore) {
    makeContent(1, 1);
    // Only 647 below the largest int, so the 7000 coins of the fifth pack would overflow; the sum
    // stops at 2147483647 instead.
    global().SetUserGold(2147483000);
    global().ShopSuccess("com.velmaroot.coins5");
    EXPECT_EQ(global().GetUserGold(), 2147483647);
}

TEST_F(GlobalState, HandOversBetweenScreens) {
    makeContent(1, 1);
    GlobalData& state = global();
    EXPECT_FLOAT_EQ(state.screenWidth, 720.0f);
    EXPECT_FALSE(state.wideScreen);
    state.setSlectedUiSkill(true, false, true);
    bool a, b, c;
    // The three flags are uninitialised until this call writes them; reading also resets the
    // stored selection.
    state.getSlectedUiSkill(a, b, c);
    EXPECT_TRUE(a && !b && c);
    state.getSlectedUiSkill(a, b, c);  // one shot
    EXPECT_FALSE(a || b || c);
    // setOpa returns the value it replaces: false at first, then the true just set.
    EXPECT_FALSE(state.setOpa(true));
    EXPECT_TRUE(state.setOpa(false));
    state.setCurrentGainScoreandStar(1234, 2);
    int score, stars;
    state.getCurrentGainScoreandStar(score, stars);
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(stars, 2);
}

}  // namespace
}  // namespace game
