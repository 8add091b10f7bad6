#pragma once
// A running headless scene over the fixtures of tests/data/ui, with the engine's log collected
// for the tests that expect complaints.

#include <string>

#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "tests/support/headless_scene.h"
#include "tests/support/log_capture.h"

namespace engine {

class UiTestScene : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        savedRoot_ = FileAccess::shared().contentRoot();
        FileAccess::shared().setContentRoot(BUBBLE_TEST_DATA "/ui");
        forgetContent();
        HeadlessScene::SetUp();
    }

    void TearDown() override {
        HeadlessScene::TearDown();
        FileAccess::shared().setContentRoot(savedRoot_);
        forgetContent();
    }

    // The test layout, added to the scene.
    WidgetContainer* loadTestLayout(int zOrder = 0) {
        WidgetContainer* container = LayoutReader::shared().load("UI/Test_UI.json");
        if (container) scene->addChild(container, zOrder);
        return container;
    }

    bool logged(const std::string& part) const { return log.count(part) > 0; }

    LogCapture log;

private:
    static void forgetContent() {
        PictureCache::shared().removeAll();
        LayoutReader::shared().purgeCache();
    }
    std::string savedRoot_;
};

}  // namespace engine
