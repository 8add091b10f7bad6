#pragma once
// Saved progress in a throw-away settings folder, content in a throw-away root, the state
// singletons fresh for each test and the hooks recording what they are told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/events/notification_center.h"
#include "engine/platform/settings_store.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/state/global_data.h"
#include "game/state/state_hooks.h"
#include "game/state/user_data.h"
#include "support/temp_content.h"

namespace game {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::shared().setDataFolder(settings.path());
        StateHooks& hooks = StateHooks::shared();
        hooks.onEvent = [this](const std::string& id, const std::string& label, int value) {
            calls.push_back("event " + id + " " + label + " " + std::to_string(value));
        };
        hooks.setUserLevel = [this](int level) {
            calls.push_back("user level " + std::to_string(level));
        };
        hooks.playEffect = [this](const std::string& name) { calls.push_back("effect " + name); };
    }
    void TearDown() override {
        engine::NotificationCenter::shared().removeAllObservers(&listener);
        forgetSingletons();
        StateHooks::shared().reset();
    }
    // What ending the process does to the state: only what was flushed survives.
    void restart() {
        forgetSingletons();
        engine::SettingsStore::shared().setDataFolder(settings.path());
        calls.clear();
    }
    static void forgetSingletons() {
        GlobalData::destroyInstance();
        UserData::destroyInstance();
        UiConfig::destroyInstance();
        LevelMapData::destroyInstance();
    }
    // Records the posts of these messages into `calls`.
    void listen(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::shared().addObserver(
                &listener, name, [this, name](engine::Ref* object) {
                    calls.push_back("post " + name + (object ? " with object" : ""));
                });
        }
    }
    engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
    UserData& progress() { return *UserData::sharedUserData(); }

    struct Listener : engine::Ref {};
    Listener listener;
    testing_support::TempFolder settings;
    testing_support::TempContent content;
    std::vector<std::string> calls;
};

}  // namespace game
