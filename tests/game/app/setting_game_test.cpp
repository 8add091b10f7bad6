// The settings dialog: two sliders of two positions that show and set the music and the sound
// effects, and the close button that hands the dialog back to the root scene.

#include "game/app/setting_game.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/slider.h"
#include "game/platform/ui_delegate.h"
#include "game/state/user_data.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

// Takes the root scene's part: it notes each tag and node, then detaches the node. The stored
// pointers own nothing, so a test that looks at the dialog after closing must hold its own
// reference.
class RecordingDelegate : public UiDelegate {
public:
    void removeThisNode(int tag, engine::Node* node) override {
        // Noted before the removal, because detaching may release the last reference to the node.
        reports.emplace_back(tag, node);
        node->removeFromParent();
    }
    void addVideoLoadFailLayer() override {}

    std::vector<std::pair<int, engine::Node*>> reports;
};

class SettingsDialog : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        log = std::make_unique<MessageLog>();
    }

    // Opened by the root scene over the title screen; the card arrived.
    SettingGame* open(bool withDelegate = true) {
        // The gtest ASSERT macros need a function returning void, so a failed creation is reported
        // with EXPECT and handed on as null for the caller to stop at.
        SettingGame* setting = SettingGame::create();
        EXPECT_NE(setting, nullptr);
        if (!setting) return nullptr;
        if (withDelegate) setting->setDelegate(&delegate);
        scene->addChild(setting, 10);
        // The dialog ignores touches while "Add" plays, so waiting for its end is what makes the
        // drags and taps of the other tests count.
        EXPECT_TRUE(runUntilEnded(setting->getLayout(), "Add"));
        return setting;
    }

    static engine::Slider* slider(SettingGame* setting, const char* name) {
        return setting->getLayout()->find<engine::Slider>(name);
    }

    // Counts over the whole recording, so callers compare a count taken before an action with one
    // taken after it.
    int buttonSounds() const {
        const std::vector<std::string> played = effectsPlayed();
        return int(std::count(played.begin(), played.end(), "sound/btn.wav"));
    }

    RecordingDelegate delegate;
};

TEST_F(SettingsDialog, TheSlidersShowTheSwitches) {
    for (bool musicOn : {true, false}) {
        for (bool effectsOn : {true, false}) {
            // The switch names are crossed: SetIsSoundOn drives the music slider and SetIsMusicOn
            // the effects slider.
            SoundControl::sharedSoundControl()->SetIsSoundOn(musicOn);
            SoundControl::sharedSoundControl()->SetIsMusicOn(effectsOn);
            SettingGame* setting = open();
            ASSERT_NE(setting, nullptr);
            // The two resting positions are 85 for on and 15 for off, not the ends 100 and 0.
            EXPECT_EQ(slider(setting, "set_music_slider")->percent(), musicOn ? 85 : 15);
            EXPECT_EQ(slider(setting, "set_sound_slider")->percent(), effectsOn ? 85 : 15);
            setting->removeFromParent();
        }
    }
}

// The halfway mark belongs to off: a drag to 50 snaps back to 15, a drag to 51 goes on to 85.
TEST_F(SettingsDialog, ASliderSnapsToItsNearerEndAndSetsItsSwitch) {
    struct Case {
        const char* slider;
        bool onBefore;
        int dragTo;
        bool onAfter;
        bool heard;  // the button sound: for a change only, and not once the effects are off
    } cases[] = {
        {"set_music_slider", true, 50, false, true},  {"set_music_slider", false, 51, true, true},
        {"set_music_slider", true, 0, false, true},   {"set_music_slider", true, 70, true, false},
        {"set_music_slider", true, 85, true, false},  {"set_sound_slider", true, 50, false, false},
        {"set_sound_slider", false, 51, true, true},  {"set_sound_slider", false, 30, false, false},
        {"set_sound_slider", false, 100, true, true}, {"set_sound_slider", true, 90, true, false},
    };
    // The effects slider decides whether its own click is heard: dragged from on to 50 it is
    // already off when the sound would play, so silence; dragged from off to 51 it is on by then,
    // so the button sounds.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " to " + std::to_string(c.dragTo));
        const bool music = std::string(c.slider) == "set_music_slider";
        SoundControl* sound = SoundControl::sharedSoundControl();
        if (music) {
            sound->SetIsSoundOn(c.onBefore);
        } else {
            sound->SetIsMusicOn(c.onBefore);
        }
        if (music) sound->SetIsMusicOn(true);  // for the button sound to be heard
        SettingGame* setting = open();
        ASSERT_NE(setting, nullptr);
        // Taken after the dialog has opened, so that only sounds caused by the drag count.
        const int soundsBefore = buttonSounds();
        engine::Slider* moved = slider(setting, c.slider);
        dragSliderTo(moved, c.dragTo);
        EXPECT_EQ(moved->percent(), c.onAfter ? 85 : 15);
        UserData* saved = UserData::sharedUserData();
        // Read from the saved data rather than from SoundControl, so the test also covers the
        // change being stored.
        EXPECT_EQ(music ? saved->GetIsSoundOn() : saved->GetIsMusicOn(), c.onAfter);
        EXPECT_EQ(buttonSounds() > soundsBefore, c.heard);
        setting->removeFromParent();
    }
}

TEST_F(SettingsDialog, TheMusicSliderStopsAndStartsTheMusic) {
    // The music has to be playing first, or its absence after the drag to 10 would prove nothing.
    playMusic();
    SettingGame* setting = open();
    dragSliderTo(slider(setting, "set_music_slider"), 10);
    EXPECT_FALSE(musicPlaying());
    dragSliderTo(slider(setting, "set_music_slider"), 90);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(SettingsDialog, CloseHandsTheDialogBackOnceItsCardHasLeft) {
    // The delegate detaches the dialog, so this reference keeps it alive for the checks at the
    // end.
    engine::RefPtr<SettingGame> setting(open());
    engine::WidgetContainer* layout = setting->getLayout();
    tapOn(layout, "set_close_bt");
    // A second tap while the card is on its way out must not lead to a second report or message.
    tapOn(layout, "set_close_bt");
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_TRUE(log->messages.empty());
    ASSERT_TRUE(runUntilEnded(layout, "Remove"));
    // Time enough for a wrong second report to turn up before the counts are checked.
    runner.runSeconds(0.5);
    EXPECT_EQ(log->messages, std::vector<std::string>{SettingGame::kClosedMessage});
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].first, ui_tag::kSettingsClosed);
    EXPECT_EQ(delegate.reports[0].second, setting.get());
    EXPECT_FALSE(setting->getBusy());
}

TEST_F(SettingsDialog, WithoutADelegateItRemovesItself) {
    engine::RefPtr<SettingGame> setting(open(false));
    tapOn(setting->getLayout(), "set_close_bt");
    runner.runSeconds(0.5);
    EXPECT_EQ(setting->parent(), nullptr);
    EXPECT_EQ(log->messages, std::vector<std::string>{SettingGame::kClosedMessage});
}

TEST_F(SettingsDialog, NothingTakesTouchesBeforeTheCardHasArrived) {
    // Starts switched on, so that a drag to 5 which got through would show as a change to off.
    SoundControl::sharedSoundControl()->SetIsSoundOn(true);
    SettingGame* setting = SettingGame::create();
    setting->setDelegate(&delegate);
    scene->addChild(setting, 10);
    // A single frame starts "Add" without finishing it; the assertion below makes sure the touches
    // really fall inside the animation.
    runner.runFrame();
    ASSERT_TRUE(setting->getLayout()->isAnimationPlaying("Add"));
    dragSliderTo(slider(setting, "set_music_slider"), 5);
    tapOn(setting->getLayout(), "set_close_bt");
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn());
    EXPECT_FALSE(setting->getBusy());
}

}  // namespace
}  // namespace game
