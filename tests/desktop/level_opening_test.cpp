// `bubbles --level N` on the fixture levels of tests/data/sim: the level opens at once, and its
// end stays with the game's own screens (no restart behind the offer or the result).
#include "desktop/level_opening.h"

#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/core/gameshooter_scene.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/scoreboard.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "tests/support/log_capture.h"
#include "tests/tools/bubblesim/sim_fixture.h"

namespace desktop {
namespace {

class LevelOpeningTest : public ::testing::Test {
protected:
    void SetUp() override { settings.setDataFolder(data.path()); }
    void TearDown() override { settings.setDataFolder(formerFolder); }

    // The HUD's verdict as it shows it: the result screen over the HUD, the win or loss in the
    // global game state.
    // Ends the level the game's own way: the goal reached (the completion throws the shots
    // left), or every shot spent; then runs until the HUD has asked for its closing screen.
    static void giveVerdict(LevelOpening& opening, bool won) {
        auto* hud = dynamic_cast<game::GameshooterLayer*>(opening.game()->hudLayer());
        ASSERT_NE(hud, nullptr);
        if (won) {
            hud->addGainGoalNumber(hud->getGoalNumber());
        } else {
            hud->reduceBubble(hud->getLaveBubbleNum());
            hud->gameOver();
        }
        for (int i = 0; i < 60 * 60 && !hud->getEndScreenAsked(); ++i) frame();
        ASSERT_TRUE(hud->getEndScreenAsked());
        ASSERT_EQ(game::GlobalData::sharedGlobalData()->getGameWin(), won);
    }
    static void frame() { engine::Director::shared().mainLoop(1.0f / 60); }

    bubblesim::SimContent content;
    testing_support::TempFolder data;
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    const std::string formerFolder = settings.dataFolder();
};

TEST_F(LevelOpeningTest, TheLevelOpensAtOnceAndItsEndStaysWithTheGamesScreens) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        LevelOpening opening(data.path(), true, 5);
        ASSERT_TRUE(opening.open(1));
        EXPECT_FALSE(opening.open(2)) << "once only";
        frame();
        ASSERT_NE(opening.game(), nullptr);
        EXPECT_EQ(engine::Director::shared().runningScene(), opening.game()->parent());
        EXPECT_EQ(game::UserData::sharedUserData()->curLevel, 1);
        giveVerdict(opening, won);
        for (int i = 0; i < 5 * 60; ++i) frame();
        EXPECT_EQ(engine::Director::shared().runningScene(), opening.game()->parent());
        EXPECT_EQ(game::UserData::sharedUserData()->curLevel, 1);
    }
}

TEST_F(LevelOpeningTest, ANumberWithoutALevelFileDoesNotOpen) {
    engine::LogCapture log;
    LevelOpening opening(data.path(), true, 5);
    EXPECT_FALSE(opening.open(99));
    EXPECT_EQ(opening.game(), nullptr);
    EXPECT_EQ(log.count("\"Level/Level_99.json\" is not a level file"), 1);
}

}  // namespace
}  // namespace desktop
