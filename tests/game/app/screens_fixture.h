#pragma once
// The screens outside a level on the headless runner. The content root is a throw-away folder
// holding tests/data/screens (small layouts with the widgets the screens look up, a picture
// manifest that gives every picture its size, the coin and gift-box armatures, a sound table)
// plus a configuration and level files written by `startGame`; the saved progress lives in a
// throw-away folder too. The parts that start-up installs (the gift box's loading screen among
// them) are installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/armature_store.h"
#include "engine/audio/headless_audio.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/table_view.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/app/game_parts.h"
#include "game/platform/op_jni.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/giftbox.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "tests/support/game_instances.h"
#include "tests/support/headless_scene.h"
#include "tests/support/temp_content.h"

namespace game {

// The root scene as the screens see it: what they hand over, in order.
struct RecordingRootScene : UiDelegate {
    void removeThisNode(int tag, engine::Node* /*node*/) override { tags.push_back(tag); }
    void addVideoLoadFailLayer() override { ++videoFailures; }
    std::vector<int> tags;
    int videoFailures = 0;
};

class ScreensScenario : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        std::filesystem::copy(BUBBLE_TEST_DATA "/screens", content.path(),
                              std::filesystem::copy_options::recursive);
        testing_support::UseTestInstances(settings.path(), audio);
        OpJni::_isVideoReady = false;
        Giftbox::Can_click_refresh = true;
        Giftbox::click_time = 0;
        InstallGameParts();
        HeadlessScene::SetUp();
    }

    void TearDown() override {
        HeadlessScene::TearDown();
        testing_support::ReleaseTestInstances();
        OpJni::_isVideoReady = false;
    }

    // A configuration of `levelCount` designed levels, `levelFiles` level files, and the global
    // game state started on them (the first start's progress: level 1 open).
    void startGame(int levelFiles = 20, int levelCount = 20) {
        content.write("UI/ui_cfg.json",
                      "{\"initgold\": 250, \"levelCount\": " + std::to_string(levelCount) + "}");
        for (int level = 1; level <= levelFiles; ++level) {
            content.write("Level/Level_" + std::to_string(level) + ".json", "{}");
        }
        GlobalData::sharedGlobalData();
        engine::ArmatureStore::shared().addFile("coin/coin.ExportJson");
    }

    // Saved progress: `level` and those before it open.
    static void unlock(int level) { UserData::sharedUserData()->SetUnlockLevel(level); }

    // The centre of a node in design points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    // A tap on the node's centre, and a frame to deliver it.
    void tap(const engine::Node* node) {
        runner.tap(centreOf(node));
        runner.runFrame();
    }

    // A touch that goes down at `from` and lifts at `from + by`, a frame for each.
    void drag(engine::Vec2 from, engine::Vec2 by) {
        runner.touchDown(from);
        runner.runFrame();
        runner.touchMove(from + by);
        runner.runFrame();
        runner.touchUp(from + by);
        runner.runFrame();
    }

    // The first child of the running scene (or of `parent`) that is a T.
    template <class T>
    static T* childOf(engine::Node* parent) {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->children()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    template <class T>
    static T* onStage() {
        return childOf<T>(engine::Director::shared().runningScene());
    }

    testing_support::TempFolder settings;
    testing_support::TempContent content;
    engine::HeadlessAudio audio;
};

}  // namespace game
