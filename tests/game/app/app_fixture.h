#pragma once
// The application as a phone runs it, headless: the shipped content, progress in a throw-away
// folder, a recording audio player and the analytics stand-in's record, frames of 1/60 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_entry.h"
#include "game/app/main_scene.h"
#include "game/platform/ui_delegate.h"
#include "sdk/umeng/stand_in_record.h"
#include "tests/support/temp_content.h"

namespace game {

class AppScenario : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        engine::AudioPlayer::setCurrent(&audio);
        umeng::StandInRecord::clear();
    }
    void TearDown() override {
        app.reset();
        engine::AudioPlayer::setCurrent(nullptr);
        engine::FileAccess::shared().setContentRoot("content");
    }

    // A new application, launched; frames run until its first screen is up (at most 2 s).
    void launch() {
        app = std::make_unique<AppEntry>(LaunchOptions{settings.path()});
        ASSERT_TRUE(engine::HeadlessRunner::launch());
        runUntilLoaded();
    }
    void runUntilLoaded() {
        for (int i = 0; i < 120 && !(root() && root()->loaded() && !loadingScreen()); ++i) {
            runner.runFrame();
        }
        ASSERT_NE(root(), nullptr);
        ASSERT_TRUE(root()->loaded());
    }

    // The running scene's root layer (tag 42), or null.
    static MainScene* root() {
        engine::Scene* running = engine::Director::shared().runningScene();
        if (!running) return nullptr;
        return dynamic_cast<MainScene*>(running->childByTag(screen_tag::kMainScene));
    }
    static engine::Node* loadingScreen() {
        return root() ? root()->childByTag(screen_tag::kLoadingScreen) : nullptr;
    }

    testing_support::TempFolder settings;
    engine::HeadlessAudio audio;
    engine::HeadlessRunner runner;
    std::unique_ptr<AppEntry> app;
};

}  // namespace game
