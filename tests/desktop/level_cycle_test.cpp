// The window's levels one after another, on the fixture levels 1 to 5 of tests/data/sim: which
// level opens, which one follows, and the cycle moving on once the HUD's verdict has been shown.
#include "desktop/level_cycle.h"

#include <climits>

#include "desktop/level_choice.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/core/gameshooter_scene.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/scoreboard.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "tests/tools/bubblesim/sim_fixture.h"

namespace desktop {
namespace {

class LevelCycleTest : public ::testing::Test {
protected:
    void SetUp() override { settings.setDataFolder(data.path()); }
    void TearDown() override { settings.setDataFolder(formerFolder); }

    // The HUD's verdict as it shows it: the result screen over the HUD, the win or loss in the
    // global game state.
    // Ends the level the game's own way: the goal reached (the completion throws the shots
    // left), or every shot spent; then runs until the HUD has asked for its closing screen.
    static void giveVerdict(LevelCycle& cycle, bool won) {
        auto* hud = dynamic_cast<game::GameshooterLayer*>(cycle.game()->hudLayer());
        ASSERT_NE(hud, nullptr);
        if (won) {
            hud->addGainGoalNumber(hud->getGoalNumber());
        } else {
            hud->reduceBubble(hud->getLaveBubbleNum());
            hud->gameOver();
        }
        // Frames only: the cycle starts counting the verdict's two seconds from the test's loop.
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

TEST_F(LevelCycleTest, AWinLeadsToTheNextLevelWhileThereIsOneALossToTheSame) {
    struct Case {
        int level;
        bool won;
        int next;
    };
    for (const Case& c : {Case{1, true, 2}, Case{3, true, 4}, Case{4, true, 5}, Case{5, true, 5},
                          Case{2, false, 2}, Case{INT_MAX, true, INT_MAX}}) {
        EXPECT_EQ(LevelAfter(c.level, c.won), c.next) << c.level << (c.won ? " won" : " lost");
    }
}

TEST_F(LevelCycleTest, AfterTheVerdictHasBeenShownTheNextOrTheSameLevelStarts) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        LevelCycle cycle(data.path(), true, 5);
        ASSERT_TRUE(cycle.start(1));
        for (int i = 0; i < 30; ++i) {
            frame();
            ASSERT_TRUE(cycle.betweenFrames());
        }
        EXPECT_EQ(cycle.level(), 1);
        giveVerdict(cycle, won);
        game::GameshooterScene* first = cycle.game();
        for (int i = 1; i < LevelCycle::kVerdictFrames; ++i) {
            frame();
            ASSERT_TRUE(cycle.betweenFrames());
        }
        EXPECT_EQ(cycle.game(), first) << "the verdict shows for two seconds";
        frame();
        ASSERT_TRUE(cycle.betweenFrames());
        EXPECT_EQ(cycle.level(), won ? 2 : 1);
        EXPECT_EQ(game::UserData::sharedUserData()->curLevel, won ? 2 : 1);
        ASSERT_NE(cycle.game(), nullptr);
        EXPECT_EQ(engine::Director::shared().runningScene(), cycle.game()->parent());
        EXPECT_EQ(game::ReadScoreboard(*cycle.game()).result, game::LevelResult::Playing);
        frame();
        EXPECT_TRUE(cycle.betweenFrames());
        EXPECT_EQ(cycle.level(), won ? 2 : 1) << "a new level plays on";
    }
}

}  // namespace
}  // namespace desktop
