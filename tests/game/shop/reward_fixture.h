#pragma once
// The reward dialogs and layers on a running headless scene, with the game's own content (their
// layouts, pictures and armatures), progress in a throw-away folder and a root scene's delegate
// that notes what it is told. No host: questions answer what OpJni last stored, which a test
// sets; the host's side is tested through a real JVM in jvm/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/headless_audio.h"
#include "engine/content/file_access.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/platform/op_jni.h"
#include "game/platform/ui_delegate.h"
#include "game/state/global_data.h"
#include "support/headless_scene.h"
#include "support/temp_content.h"

namespace game {

struct DelegateDouble : UiDelegate {
    void removeThisNode(int tag, engine::Node* node) override {
        told.push_back("removeThisNode " + std::to_string(tag));
        nodes.push_back(node);
        if (node) node->removeFromParent();  // as the root scene does
    }
    void addVideoLoadFailLayer() override { told.push_back("addVideoLoadFailLayer"); }
    std::vector<std::string> told;
    std::vector<engine::Node*> nodes;
};

class RewardScreens : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        formerRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        engine::SettingsStore::shared().setDataFolder(settings.path());
        engine::AudioPlayer::setCurrent(&audio);
        OpJni::_coinsReward = 0;
        OpJni::_isVideoReady = false;
        GlobalData::sharedGlobalData();
        HeadlessScene::SetUp();
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        DestroyGameSingletons();
        engine::LayoutReader::shared().purgeCache();
        engine::AudioPlayer::setCurrent(nullptr);
        engine::FileAccess::shared().setContentRoot(formerRoot_);
    }

    // Taps the widget's middle and runs the frame that takes the tap.
    void tap(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        runner.tap(widget->convertToWorldSpace(
            {widget->contentSize().width / 2, widget->contentSize().height / 2}));
        runner.runFrame();
    }
    int gold() { return GlobalData::sharedGlobalData()->GetUserGold(); }
    std::vector<std::string> effects() const { return audio.effectsPlayed(); }

    testing_support::TempFolder settings;
    engine::HeadlessAudio audio;
    DelegateDouble delegate;

private:
    std::string formerRoot_;
};

}  // namespace game
