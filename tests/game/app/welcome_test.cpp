/*
 * Opens the title screen in a headless scene, taps widgets found by name in its layout, and checks
 * what reaches a recording delegate, the sound and user settings, the analytics record and the
 * log. A tap takes effect after a short release animation, so the tests advance the clock before
 * they look at the delegate. The busy flag ties many cases together: play sets it and a dialog's
 * close message clears it, while check boxes, like and share leave it clear. The delegate belongs
 * to the fixture, so loops that open several screens clear its tags first.
 */
#include "game/app/welcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/notification_center.h"
#include "engine/ui/check_box.h"
#include "game/platform/sound_control.h"
#include "sdk/umeng/stand_in_record.h"
#include "support/log_capture.h"
#include "tests/game/app/screens_fixture.h"

namespace game {
namespace {

class TitleScreen : public ScreensScenario {
protected:
    void SetUp() override {
        ScreensScenario::SetUp();
        startGame();
    }

    // Wires the delegate before the screen enters the scene, then runs one frame so the screen is
    // live when the test touches it. A failed create is recorded here and comes back as null, so
    // callers assert on the result before using it.
    Welcome* openTitle() {
        Welcome* title = Welcome::create();
        EXPECT_NE(title, nullptr);
        if (!title) return nullptr;
        title->setDelegate(&delegate);
        scene->addChild(title);
        runner.runFrame();
        return title;
    }

    // The expectation records a missing widget by name but does not stop the test, so null can
    // come back from here.
    engine::Widget* widget(Welcome* title, const char* name) const {
        engine::Widget* found = title->getLayout()->findWidget(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A tap, then the release animation's 0.1 s and a little more.
    void tapAndSettle(engine::Node* node) {
        tap(node);
        runner.runSeconds(0.2);
    }

    // Counts over the whole audio record, so a test that opens several screens compares a count
    // from before with one from after.
    int buttonSounds() const {
        int count = 0;
        for (const std::string& effect : audio.effectsPlayed()) count += effect == "sound/btn.wav";
        return count;
    }

    RecordingRootScene delegate;
};

TEST_F(TitleScreen, PlayHandsOverOnceItsReleaseAnimationEnds) {
    Welcome* title = openTitle();
    ASSERT_NE(title, nullptr);
    engine::Widget* play = widget(title, "btn_play");
    EXPECT_EQ(play->tag(), ui_tag::kPlay);

    runner.touchDown(centreOf(play));
    runner.runSeconds(0.2);
    // Holding the button for 0.2 s lets the press animation finish, which leaves it at 0.8 of its
    // size.
    EXPECT_FLOAT_EQ(play->scale(), 0.8f);
    runner.touchUp(centreOf(play));
    runner.runFrame();
    EXPECT_TRUE(title->getBusy());
    EXPECT_TRUE(delegate.tags.empty());  // still growing back
    runner.runSeconds(0.1);
    EXPECT_FLOAT_EQ(play->scale(), 1.0f);
    EXPECT_EQ(delegate.tags, std::vector<int>{ui_tag::kPlay});
    // The root scene replaces the screen: it stays busy meanwhile.
    EXPECT_TRUE(title->getBusy());
}

TEST_F(TitleScreen, SecondTapDuringTheReleaseAnimationIsIgnored) {
    // The second tap goes to the same button, to another button and to a check box, because the
    // busy flag has to block all three kinds.
    for (const char* second : {"btn_play", "btn_share", "CheckBox_music"}) {
        SCOPED_TRACE(second);
        delegate.tags.clear();
        Welcome* title = openTitle();
        ASSERT_NE(title, nullptr);
        const bool musicOn = SoundControl::sharedSoundControl()->GetIsSoundOn();
        const int soundsBefore = buttonSounds();
        tap(widget(title, "btn_play"));
        // Half of the 0.1 s release animation, so the second tap lands while the first is still
        // waiting to be handed over.
        runner.runSeconds(0.05);
        tap(widget(title, second));
        runner.runSeconds(0.2);
        EXPECT_EQ(delegate.tags, std::vector<int>{ui_tag::kPlay});
        // One sound for two taps: an ignored tap is silent as well as without effect.
        EXPECT_EQ(buttonSounds() - soundsBefore, 1);
        // A check box tapped meanwhile goes on showing the switch it did not change.
        EXPECT_EQ(SoundControl::sharedSoundControl()->GetIsSoundOn(), musicOn);
        // Selected means muted, so with the music switch on the box must still be unselected.
        EXPECT_EQ(title->getLayout()->find<engine::CheckBox>("CheckBox_music")->isSelected(),
                  !musicOn);
        // Takes this screen away so that the next pass taps a scene with one title screen in it.
        title->removeFromParent();
    }
}

// "MUSIC_ON" is the effects switch and "SOUND_ON" the music switch; a selected box is muted.
TEST_F(TitleScreen, CheckBoxesToggleTheirSwitchAndLeaveTheScreenUsable) {
    // The getter is a member pointer so that one loop body can check both switches, each through
    // its own box.
    struct Case {
        const char* box;
        int tag;
        bool (SoundControl::*get)() const;
    };
    const Case cases[] = {{"CheckBox_sound", ui_tag::kSoundBox, &SoundControl::GetIsMusicOn},
                          {"CheckBox_music", ui_tag::kMusicBox, &SoundControl::GetIsSoundOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        delegate.tags.clear();
        Welcome* title = openTitle();
        ASSERT_NE(title, nullptr);
        auto* box = title->getLayout()->find<engine::CheckBox>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->tag(), c.tag);
        SoundControl* sound = SoundControl::sharedSoundControl();
        const bool before = (sound->*c.get)();
        EXPECT_EQ(box->isSelected(), !before);

        tapAndSettle(box);
        EXPECT_EQ((sound->*c.get)(), !before);
        EXPECT_EQ(box->isSelected(), before);
        EXPECT_FALSE(title->getBusy());

        // Twice in quick succession: the box still shows the switch.
        tap(box);
        // Shorter than the 0.1 s release, so the second tap arrives before the first has settled.
        // The check below does not fix how many of the taps count, just that box and switch agree
        // afterwards.
        runner.runSeconds(0.03);
        tap(box);
        runner.runSeconds(0.2);
        EXPECT_EQ(box->isSelected(), !(sound->*c.get)());

        // Play still reaches the delegate, which shows that the toggles left no busy state behind.
        tapAndSettle(widget(title, "btn_play"));
        EXPECT_EQ(delegate.tags, std::vector<int>{ui_tag::kPlay});
        title->removeFromParent();
    }
    // The switches are saved: a new screen shows them.
    UserData* user = UserData::sharedUserData();
    Welcome* again = openTitle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getLayout()->find<engine::CheckBox>("CheckBox_sound")->isSelected(),
              !user->GetIsMusicOn());
    EXPECT_EQ(again->getLayout()->find<engine::CheckBox>("CheckBox_music")->isSelected(),
              !user->GetIsSoundOn());
}

TEST_F(TitleScreen, TheColorBlindBoxIsSelectedWhileTheModeIsOnAndSavesIt) {
    UserData* user = UserData::sharedUserData();
    // The test needs the mode to start off. Unlike the sound boxes, this one is selected while its
    // setting is on.
    ASSERT_FALSE(user->GetIsColorBlindOn());
    Welcome* title = openTitle();
    ASSERT_NE(title, nullptr);
    auto* box = title->getLayout()->find<engine::CheckBox>("CheckBox_colorblind");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
    tapAndSettle(box);
    EXPECT_TRUE(user->GetIsColorBlindOn());
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(title->getBusy());
    title->removeFromParent();

    Welcome* again = openTitle();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getLayout()->find<engine::CheckBox>("CheckBox_colorblind")->isSelected());
}

TEST_F(TitleScreen, MutedSwitchesShowAsSelectedBoxes) {
    UserData* user = UserData::sharedUserData();
    for (bool effects : {true, false}) {
        for (bool music : {true, false}) {
            user->SetIsMusicOn(effects);
            user->SetIsSoundOn(music);
            // The screen is never added to the scene: creating it must be enough to set the boxes
            // from the saved switches. The loops cover all four combinations.
            Welcome* title = Welcome::create();
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getLayout()->find<engine::CheckBox>("CheckBox_sound")->isSelected(),
                      !effects);
            EXPECT_EQ(title->getLayout()->find<engine::CheckBox>("CheckBox_music")->isSelected(),
                      !music);
        }
    }
}

TEST_F(TitleScreen, ClosingDialogsClearTheBusyFlag) {
    for (const char* message : {"set_close_msg", "free_coins_close_msg"}) {
        SCOPED_TRACE(message);
        delegate.tags.clear();
        Welcome* title = openTitle();
        ASSERT_NE(title, nullptr);
        // The root scene answers play without replacing the screen (as when a dialog opens).
        tapAndSettle(widget(title, "btn_play"));
        // The screen has to be busy here, or the message below would have nothing to clear.
        ASSERT_TRUE(title->getBusy());
        // Dropped because the screen is busy, so the delegate still holds the one tag from the
        // first tap.
        tapAndSettle(widget(title, "btn_play"));
        EXPECT_EQ(delegate.tags.size(), 1u);

        engine::NotificationCenter::shared().post(message);
        EXPECT_FALSE(title->getBusy());
        tapAndSettle(widget(title, "btn_play"));
        EXPECT_EQ(delegate.tags.size(), 2u);
        title->removeFromParent();
        // Leaving the scene must end the observation, or a later post would call a screen that is
        // gone.
        EXPECT_FALSE(engine::NotificationCenter::shared().isObserving(title, message));
    }
}

TEST_F(TitleScreen, LikeAndShareGoToTheHostAndLeaveTheScreenUsable) {
    Welcome* title = openTitle();
    ASSERT_NE(title, nullptr);
    // Both buttons are tapped on the same screen, so like has to leave it usable for share.
    for (const char* name : {"btn_like", "btn_share"}) {
        tapAndSettle(widget(title, name));
        EXPECT_FALSE(title->getBusy()) << name;
    }
    EXPECT_TRUE(delegate.tags.empty());
    EXPECT_EQ(widget(title, "btn_like")->tag(), ui_tag::kLike);
    EXPECT_EQ(widget(title, "btn_share")->tag(), ui_tag::kShare);
}

TEST_F(TitleScreen, WithoutADelegatePlayRemovesTheScreen) {
    // Built by hand because openTitle would set a delegate.
    Welcome* title = Welcome::create();
    ASSERT_NE(title, nullptr);
    scene->addChild(title);
    runner.runFrame();
    tapAndSettle(title->getLayout()->findWidget("btn_play"));
    EXPECT_EQ(childOf<Welcome>(scene), nullptr);
}

TEST_F(TitleScreen, ReportsItsAnalyticsLevelWhileShown) {
    // The record is static and is compared as a whole below, so calls made before this screen
    // opened must not be in it.
    umeng::StandInRecord::clear();
    Welcome* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(umeng::StandInRecord::calls(), std::vector<std::string>{"startLevel(\"03\")"});
    title->removeFromParent();
    EXPECT_EQ(umeng::StandInRecord::calls(),
              (std::vector<std::string>{"startLevel(\"03\")", "finishLevel(\"03\")"}));
}

TEST_F(TitleScreen, WithoutItsLayoutThereIsNoScreen) {
    // The fixture has supplied the layout by now, so it is taken away before create looks for it.
    // The log capture must also start before create to catch the message.
    content.remove(Welcome::kLayoutFile);
    engine::LogCapture log;
    EXPECT_EQ(Welcome::create(), nullptr);
    EXPECT_EQ(log.count("title screen: no layout UI/Main_UI.ExportJson"), 1);
}

}  // namespace
}  // namespace game
