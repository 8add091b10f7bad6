// The skills' bookkeeping: paid when chosen, given back when another is chosen, kept when fired;
// and the furballs chosen before the level.

#include "game/core/down_layer.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// The steps build on each other. The bomb takes the bombs from 2 to 1; choosing the rainbow gives
// it back and takes the rainbows from 5 to 4. Firing clears the flags without a refund, so the
// next bomb is paid anew, and choosing it a second time costs nothing more.
TEST_F(HudScenario, AChosenSkillIsPaidAtOnceGivenBackForAnotherAndKeptWhenFired) {
    start(1);  // bombs 2, fireballs 0, rainbows 5
    GlobalData* global = GlobalData::sharedGlobalData();
    struct Step {
        const char* what;
        bool bomb, fireball, rainbow;
        bool fire;  // fire the shot instead of choosing
        int bombs, rainbows;
    } steps[] = {
        {"bomb", true, false, false, false, 1, 5},
        {"rainbow instead", false, false, true, false, 2, 4},
        {"fired", false, false, false, true, 2, 4},
        {"bomb for the next shot", true, false, false, false, 1, 4},
        {"bomb again", true, false, false, false, 1, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.fire) {
            // A shot ends the use of the chosen skill, so this step expects all three flags to be
            // down.
            hud->reduceBubble(1);
        } else {
            hud->changeUseSkillFlag(step.bomb, step.fireball, step.rainbow);
        }
        EXPECT_EQ(hud->skills.skill[0].inUse, step.bomb);
        EXPECT_EQ(hud->skills.skill[1].inUse, step.fireball);
        EXPECT_EQ(hud->skills.skill[2].inUse, step.rainbow);
        EXPECT_EQ(global->GetXXSkillNum(0), step.bombs);
        EXPECT_EQ(global->GetXXSkillNum(1), 0);
        EXPECT_EQ(global->GetXXSkillNum(2), step.rainbows);
    }
    // The counts are saved for later levels.
    EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(0), 1);
    runner.runFrame();
    EXPECT_EQ(hud->skills.skill[0].count, 1);
}

TEST_F(HudScenario, TheFurballSkillAddsTwoFurballsWhenTheCollectorComes) {
    for (bool chosen : {true, false}) {
        SCOPED_TRACE(chosen);
        // The choice is made before the start because the new HUD takes it over at once: the flag
        // is checked with no frame run. It is set on each pass, as the choice is kept in the
        // shared GlobalData.
        GlobalData::sharedGlobalData()->setSlectedUiSkill(chosen, false, false);
        start(1, 0);
        EXPECT_EQ(hud->skills.preLevel.furballs, chosen);
        // The collector is looked up only after the launcher is ready, when it has come and holds
        // its furballs.
        ASSERT_TRUE(runUntilReady());
        auto* collector = dynamic_cast<DownLayer*>(map->collector());
        ASSERT_NE(collector, nullptr);
        int furballs = 0;
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            // Any slot will do: the test counts the filled ones and leaves open which they are.
            furballs += collector->maoQiuAt(slot) != nullptr;
        }
        EXPECT_EQ(furballs, chosen ? 2 : 0);
        game->removeFromParent();
    }
}

TEST_F(HudScenario, TheFurballSkillWithoutACollectorIsLogged) {
    GlobalData::sharedGlobalData()->setSlectedUiSkill(true, false, false);
    // With no frame run the collector has not come yet, so the direct call below finds none and
    // has to log it.
    start(1, 0);
    engine::LogCapture log;
    hud->useMaoQiuTool();
    EXPECT_EQ(log.count("hud: no collector for the furballs chosen before level 1"), 1);
}

}  // namespace
}  // namespace game
