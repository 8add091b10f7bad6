#pragma once
// A running scene over the fixtures of tests/data/ui, driven by the headless runner, with the
// engine's log lines collected for the tests that expect complaints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"

namespace engine {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        FileAccess::shared().setContentRoot(BUBBLE_TEST_DATA "/ui");
        PictureCache::shared().removeAll();
        LayoutReader::shared().purgeCache();
        Log::setSink([this](const std::string& line) { log_.push_back(line); });
        scene_ = Scene::create();
        Director::shared().runScene(scene_);
    }

    void TearDown() override {
        Director::shared().end();
        Log::setSink(nullptr);
    }

    // The test layout, added to the scene.
    WidgetContainer* loadTestLayout(int zOrder = 0) {
        WidgetContainer* container = LayoutReader::shared().load("UI/Test_UI.json");
        if (container) scene_->addChild(container, zOrder);
        return container;
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    HeadlessRunner runner_;
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace engine
