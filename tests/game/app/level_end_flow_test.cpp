// A level's end as the player meets it: the HUD's verdict opens the start-up's screens, and
// their buttons lead out of the level.

#include <string>

#include "engine/platform/settings_store.h"
#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/pause_game.h"
#include "game/state/settings_keys.h"
#include "game/state/user_data.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

// Unlike the tests that build dialogs by hand, these install the real parts, so the HUD itself
// chooses what to open and the posted messages have someone to act on them.
class LevelEndFlow : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        installGameParts();
    }

    // Level `level` won with two stars, as the rules leave it when the field has settled.
    void win(int level) {
        // The level is started first because the goal and the star thresholds used below are read
        // from the HUD.
        start(level);
        hud->goals.progress.marked = hud->goals.progress.needed;
        // Stars are indexed from 0, so star[1] is the second one, and a score equal to its
        // threshold already earns it.
        hud->scoring.score = hud->scoring.star[1].threshold;
        hud->gameOver();
    }

    template <class Dialog>
    Dialog* shown(int tag) const {
        // Gives null both when nothing carries the tag and when the child is of another type, so
        // one check covers the two.
        return dynamic_cast<Dialog*>(hud->childByTag(tag));
    }
    // A failed assertion here ends only this helper; the calling test carries on and reports its
    // own failures.
    void enter(engine::WidgetContainer* layout) { ASSERT_TRUE(runUntilEnded(layout, "Add")); }
};

TEST_F(LevelEndFlow, AWonLevelsNextButtonOpensTheNextLevel) {
    win(2);
    auto* result = shown<GameResult>(GameshooterLayer::kTagResult);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isWin());
    enter(result->getLayout());
    tapOn(result->getLayout(), "btn_continue");
    // Leaves time for the card to play "Remove", after which the message goes out and the level
    // changes.
    runner.runSeconds(0.5);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 3);
    EXPECT_EQ(loadingScreens, 1);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame()) << "the level, not the map";
}

TEST_F(LevelEndFlow, TheResultsMenuButtonLeadsToTheMap) {
    win(2);
    auto* result = shown<GameResult>(GameshooterLayer::kTagResult);
    ASSERT_NE(result, nullptr);
    enter(result->getLayout());
    tapOn(result->getLayout(), "btn_menu");
    runner.runSeconds(0.5);
    EXPECT_EQ(loadingScreens, 1);
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getGiftOrGame());
    // Going to the map keeps the level just played, whereas the next button would have moved it
    // from 2 to 3.
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 2);
}

TEST_F(LevelEndFlow, AWinAboveTheRatingLevelAsksFirstAndLaterShowsTheResult) {
    // A stored rating answer could keep the prompt away, so the key is cleared before the win.
    engine::SettingsStore::shared().remove(settings_key::kHaveRateLevel);
    win(6);
    auto* prompt = shown<FiveStar>(GameshooterLayer::kTagOffer);
    ASSERT_NE(prompt, nullptr);
    // The two dialogs come one after the other: the result must wait until the prompt has been
    // closed.
    EXPECT_EQ(shown<GameResult>(GameshooterLayer::kTagResult), nullptr);
    tapOn(prompt->getLayout(), "btn_close");
    runner.runSeconds(0.2);
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagOffer), nullptr);
    auto* result = shown<GameResult>(GameshooterLayer::kTagResult);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isWin());
}

TEST_F(LevelEndFlow, PauseRestartReplaysTheLevelAndResumeLetsItPauseAgain) {
    start(2);
    ASSERT_TRUE(runUntilReady());
    const engine::Widget* pauseButton = widget("main_pause_bt");
    ASSERT_NE(pauseButton, nullptr);
    runner.tap(centreOf(pauseButton));
    runner.runFrame();
    auto* pause = dynamic_cast<PauseGame*>(hud->getPauseLayer());
    ASSERT_NE(pause, nullptr);
    enter(pause->getLayout());
    tapOn(pause->getLayout(), "btn_resume");
    runner.runSeconds(0.5);
    // Resuming has to clear the HUD's pause layer, or the second tap on the pause button below
    // would open nothing.
    EXPECT_EQ(hud->getPauseLayer(), nullptr);
    EXPECT_EQ(loadingScreens, 0);

    runner.tap(centreOf(pauseButton));
    runner.runFrame();
    pause = dynamic_cast<PauseGame*>(hud->getPauseLayer());
    ASSERT_NE(pause, nullptr) << "paused again after resuming";
    enter(pause->getLayout());
    tapOn(pause->getLayout(), "btn_restart");
    // Still zero after resuming, the count rises to one here: only the restart leaves the running
    // level, and it reopens the same one.
    EXPECT_EQ(loadingScreens, 1);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 2);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

}  // namespace
}  // namespace game
