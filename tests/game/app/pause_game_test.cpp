// The pause dialog over a running level: resume after the card's exit, restart and menu at
// once, one press at a time, and the two audio check boxes.

#include "game/app/pause_game.h"

#include <string>
#include <vector>

#include "engine/ui/check_box.h"
#include "game/state/user_data.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

class PauseDialog : public DialogScenario {
protected:
    // Opened as the HUD's pause button opens it; the card arrived.
    PauseGame* open(bool waitForCard = true) {
        endLevel(false, 0, 0);
        PauseGame* pause = PauseGame::create();
        // `ASSERT_NE` cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller gets null.
        EXPECT_NE(pause, nullptr);
        if (!pause) return nullptr;
        // Dialog and HUD are linked both ways: the dialog keeps the HUD it reports to, and the HUD
        // keeps the open dialog until a resume clears it.
        pause->setGameLayer(hud);
        hud->addChild(pause, GameshooterLayer::kZPauseDialog);
        hud->setPauseLayer(pause);
        // Passing false returns the dialog with its card still on the way in, when its buttons do
        // not answer yet.
        if (waitForCard) {
            EXPECT_TRUE(runUntilEnded(pause->getLayout(), "Add"));
        }
        return pause;
    }
};

TEST_F(PauseDialog, ResumeSaysSoOnlyOnceTheCardHasLeft) {
    // The test holds its own reference, since the dialog takes itself off the HUD and is still
    // asked for its parent afterwards.
    engine::RefPtr<PauseGame> pause(open());
    ASSERT_NE(pause.get(), nullptr);
    EXPECT_EQ(pause->getGameLayer(), hud);
    tapOn(pause->getLayout(), "btn_resume");
    // The tap has only started the exit: no message yet, and the HUD still counts the dialog as
    // open.
    EXPECT_TRUE(log->messages.empty());
    EXPECT_EQ(hud->getPauseLayer(), pause.get());
    ASSERT_TRUE(runUntilEnded(pause->getLayout(), "Remove"));
    EXPECT_EQ(log->messages, std::vector<std::string>{PauseGame::kContinueMessage});
    EXPECT_EQ(pause->parent(), nullptr);
    EXPECT_EQ(hud->getPauseLayer(), nullptr) << "the HUD may pause again";
}

TEST_F(PauseDialog, MenuAndRestartLeaveAtOnceWithoutTheExit) {
    struct Case {
        const char* button;
        const char* message;
    } cases[] = {{"btn_menu", PauseGame::kMenuMessage}, {"btn_restart", PauseGame::kReplayMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::RefPtr<PauseGame> pause(open());
        ASSERT_NE(pause.get(), nullptr);
        engine::WidgetContainer* layout = pause->getLayout();
        tapOn(layout, c.button);
        EXPECT_EQ(log->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(pause->parent(), nullptr);
        // The message came straight from the tap; no exit animation was started on the way.
        EXPECT_FALSE(layout->isAnimationPlaying("Remove"));
    }
}

TEST_F(PauseDialog, APressDuringTheExitIsRefused) {
    engine::RefPtr<PauseGame> pause(open());
    engine::WidgetContainer* layout = pause->getLayout();
    tapOn(layout, "btn_resume");
    // Both taps fall into the exit begun by the first. Were they accepted, the log would also hold
    // the menu message or a second continue message after the one second below.
    tapOn(layout, "btn_menu");
    tapOn(layout, "btn_resume");
    runner.runSeconds(1);
    EXPECT_EQ(log->messages, std::vector<std::string>{PauseGame::kContinueMessage});
}

TEST_F(PauseDialog, ButtonsWaitForTheCardToArrive) {
    engine::RefPtr<PauseGame> pause(open(false));
    ASSERT_TRUE(pause->getLayout()->isAnimationPlaying("Add"));
    tapOn(pause->getLayout(), "btn_menu");
    EXPECT_TRUE(log->messages.empty());
    // A press that is ignored must not mark the dialog busy either, or the buttons would stay dead
    // once the card is in.
    EXPECT_FALSE(pause->getBusy());
}

TEST_F(PauseDialog, TheCheckBoxesShowAndToggleTheirSwitches) {
    // Selected means muted. "CheckBox_music" is the music ("SOUND_ON"), "CheckBox_sound" the
    // effects ("MUSIC_ON").
    for (bool musicOn : {true, false}) {
        for (bool effectsOn : {true, false}) {
            SCOPED_TRACE(std::string("music ") + (musicOn ? "on" : "off") + ", effects " +
                         (effectsOn ? "on" : "off"));
            // For example, with music on and effects off the music box starts clear and the sound
            // box selected. Tapping the music box selects it and turns `GetIsSoundOn` false while
            // `GetIsMusicOn` stays false; tapping the sound box then clears it and turns
            // `GetIsMusicOn` true.
            SoundControl::sharedSoundControl()->SetIsSoundOn(musicOn);
            SoundControl::sharedSoundControl()->SetIsMusicOn(effectsOn);
            engine::RefPtr<PauseGame> pause(open());
            engine::WidgetContainer* layout = pause->getLayout();
            auto* musicBox = layout->find<engine::CheckBox>("CheckBox_music");
            auto* soundBox = layout->find<engine::CheckBox>("CheckBox_sound");
            ASSERT_NE(musicBox, nullptr);
            ASSERT_NE(soundBox, nullptr);
            EXPECT_EQ(musicBox->isSelected(), !musicOn);
            EXPECT_EQ(soundBox->isSelected(), !effectsOn);

            tapOn(layout, "CheckBox_music");
            runner.runSeconds(0.2);
            EXPECT_EQ(UserData::sharedUserData()->GetIsSoundOn(), !musicOn);
            EXPECT_EQ(UserData::sharedUserData()->GetIsMusicOn(), effectsOn);
            EXPECT_EQ(musicBox->isSelected(), musicOn);

            tapOn(layout, "CheckBox_sound");
            runner.runSeconds(0.2);
            EXPECT_EQ(UserData::sharedUserData()->GetIsMusicOn(), !effectsOn);
            EXPECT_EQ(soundBox->isSelected(), effectsOn);
            EXPECT_FALSE(pause->getBusy()) << "the boxes leave the buttons free";
            // Taken off the HUD before the next round opens another; letting go of `pause` drops
            // only the test's own reference, not the parent's.
            pause->removeFromParent();
        }
    }
}

TEST_F(PauseDialog, TheMusicBoxStopsAndRestartsTheMusic) {
    // The music has to be playing first, otherwise the check after the first tap would hold
    // without the box doing anything.
    playMusic();
    engine::RefPtr<PauseGame> pause(open());
    tapOn(pause->getLayout(), "CheckBox_music");
    runner.runSeconds(0.2);
    EXPECT_FALSE(musicPlaying());
    tapOn(pause->getLayout(), "CheckBox_music");
    runner.runSeconds(0.2);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(PauseDialog, TheFieldBelowTakesNoTouches) {
    endLevel(false, 0, 0);
    // The level must be ready for a shot, or the tap would change nothing even with no dialog in
    // the way.
    ASSERT_TRUE(runUntilReady());
    const int shots = hud->getLaveBubbleNum();
    // Added bare, without `open()` and its links to the HUD: its presence above the field must be
    // enough to stop the tap.
    hud->addChild(PauseGame::create(), GameshooterLayer::kZPauseDialog);
    runner.tap({360, 1000});
    runner.runSeconds(1);
    EXPECT_EQ(hud->getLaveBubbleNum(), shots);
}

}  // namespace
}  // namespace game
