#pragma once
// The dialogs of a level's end and of its pause, shown over the real HUD of a running level on
// the headless runner. The content root is the HUD fixture's, with the shipped dialog layouts,
// the star light, the picture manifest of the screens (widget sizes decide where touches land)
// and the shipped sound table (the dialogs' effects by name).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/events/notification_center.h"
#include "engine/ui/layout_animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_container.h"
#include "game/app/game_parts.h"
#include "game/hud/hud_navigation.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "tests/game/hud/hud_fixture.h"

namespace game {

// The messages the dialogs post, in order.
class MessageLog : public engine::Ref {
public:
    MessageLog() {
        for (const char* name :
             {"result_menu_msg", "result_replay_msg", "result_next_msg", "pause_menu_msg",
              "pause_replay_msg", "pause_continue_msg", "set_close_msg"}) {
            engine::NotificationCenter::shared().addObserver(
                this, name, [this, name](engine::Ref*) { messages.push_back(name); });
        }
    }
    ~MessageLog() override { engine::NotificationCenter::shared().removeAllObservers(this); }

    std::vector<std::string> messages;
};

class DialogScenario : public HudScenario {
protected:
    void prepareContent() override {
        HudScenario::prepareContent();
        namespace fs = std::filesystem;
        const fs::path root(content.path());
        for (const char* file : {"UI/Win_UI.ExportJson", "UI/Lose_UI.ExportJson",
                                 "UI/Paused_UI.ExportJson", "UI/SettingUi_1.json",
                                 "UI/Rate_UI.ExportJson", "UI/GoalPic/win_star/win_star.ExportJson",
                                 "pictures/screens.json", "sound/sound.json"}) {
            fs::create_directories((root / file).parent_path());
            fs::copy_file(fs::path(BUBBLE_CONTENT) / file, root / file,
                          fs::copy_options::overwrite_existing);
        }
    }

    void TearDown() override {
        log.reset();
        HudScenario::TearDown();
    }

    // A level running (in place of the one before), its outcome in the global game state as the
    // HUD leaves it.
    void endLevel(bool won, int score, int stars, int level = 1) {
        if (game) game->removeFromParent();
        start(level);
        GlobalData::sharedGlobalData()->setGameWin(won);
        GlobalData::sharedGlobalData()->setCurrentGainScoreandStar(score, stars);
        log = std::make_unique<MessageLog>();
    }

    // The start-up's dialogs and ways out of a level, with this fixture's HUD and tutorial; the
    // ways out only count, so that the level stays to be looked at.
    void installGameParts() {
        InstallGameParts();
        GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
            return static_cast<GameHud*>(RecordingHud::create(level, scene, world));
        });
        GameshooterLayer::setGuideFactory([] { return engine::Node::create(); });
        HudNavigation navigation;
        navigation.showLoadingScreen = [this] { ++loadingScreens; };
        navigation.showLevelMap = [this] { ++levelMaps; };
        setHudNavigation(std::move(navigation));
    }

    // The background music playing, as the root scene starts it.
    void playMusic() {
        SoundControl* sound = SoundControl::sharedSoundControl();
        sound->SetIsSoundOn(true);
        sound->playBackgroundMusic("bgm", true);
    }

    // The centre of a widget on the screen.
    static engine::Vec2 centreOf(const engine::Widget* widget) {
        const engine::Size size = widget->contentSize();
        return widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    static engine::Widget* named(engine::WidgetContainer* layout, const std::string& name) {
        engine::Widget* widget = layout ? layout->findWidget(name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void tapOn(engine::WidgetContainer* layout, const std::string& name) {
        if (engine::Widget* widget = named(layout, name)) runner.tap(centreOf(widget));
        runner.runFrame();
    }
    // A finger put down on a slider at `percent` of its width and lifted there.
    void dragSliderTo(engine::Slider* slider, int percent) {
        const engine::Size size = slider->contentSize();
        const engine::Vec2 at =
            slider->convertToWorldSpace({size.width * percent / 100.0f, size.height * 0.5f});
        runner.touchDown(at);
        runner.runFrame();
        runner.touchUp(at);
        runner.runFrame();
    }
    // Frames until the layout's animation ends (at most `limit`); false when it did not.
    bool runUntilEnded(engine::WidgetContainer* layout, const std::string& animation,
                       int limit = 120) {
        for (int i = 0; i < limit && layout->isAnimationPlaying(animation); ++i) {
            runner.runFrame();
        }
        return !layout->isAnimationPlaying(animation);
    }

    bool musicPlaying() const { return audio.isMusicPlaying(); }

    std::unique_ptr<MessageLog> log;
    int loadingScreens = 0;
    int levelMaps = 0;
};

}  // namespace game
