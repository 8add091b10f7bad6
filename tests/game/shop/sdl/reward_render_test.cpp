// The free-coins dialog, the video overlay, the video failure dialog and the coin celebration
// drawn from the shipped content by the SDL renderer off-screen, over the level map's
// background, on a tall and on a wide screen. The pictures go to $BUBBLE_SCREENSHOTS (when set,
// a folder that exists) so that they can be looked at; each dialog must stand in the middle of
// the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/platform/op_jni.h"
#include "game/shop/coins_reward_layer.h"
#include "game/shop/free_coins_layer.h"
#include "game/shop/video_load_fail_layer.h"
#include "game/shop/video_load_layer.h"
#include "support/shipped_screen_render.h"

namespace game {
namespace {

struct Shown {
    const char* name;
    // Adds it to the running scene; answers the node whose middle must be the screen's.
    std::function<engine::Node*(engine::Scene* scene)> show;
    double seconds;  // drawn this long after it came
};

engine::Node* panelOf(engine::WidgetContainer* layout, const char* name) {
    return layout ? layout->findWidget(name) : nullptr;
}

const Shown kShown[] = {
    {"free_coins_video_ready",
     [](engine::Scene* scene) -> engine::Node* {
         OpJni::_isVideoReady = true;  // no host here: the last answer stands
         FreeCoinsLayer* dialog = FreeCoinsLayer::create();
         scene->addChild(dialog, FreeCoinsLayer::kLayoutZOrder);
         return panelOf(dialog->getLayout(), "freecoins_panel");
     },
     1},
    {"free_coins_nothing_ready",
     [](engine::Scene* scene) -> engine::Node* {
         OpJni::_isVideoReady = false;
         FreeCoinsLayer* dialog = FreeCoinsLayer::create();
         scene->addChild(dialog, FreeCoinsLayer::kLayoutZOrder);
         return panelOf(dialog->getLayout(), "freecoins_panel");
     },
     1},
    {"video_loading",
     [](engine::Scene* scene) -> engine::Node* {
         VideoLoadLayer* overlay = VideoLoadLayer::create();
         scene->addChild(overlay, VideoLoadLayer::kLayoutZOrder);
         return panelOf(overlay->getLayout(), "videoload_panel");
     },
     1},
    {"video_failed",
     [](engine::Scene* scene) -> engine::Node* {
         VideoLoadFailLayer* dialog = VideoLoadFailLayer::create();
         scene->addChild(dialog, VideoLoadFailLayer::kLayoutZOrder);
         return panelOf(dialog->getLayout(), "videofail_panel");
     },
     1},
    {"coins_reward",
     [](engine::Scene* scene) -> engine::Node* {
         OpJni::_coinsReward = 150;
         CoinsRewardLayer* layer = CoinsRewardLayer::create();
         scene->addChild(layer, 10000);
         return layer;
     },
     1.2},
};

class RewardRender : public testing_support::ShippedScreenRender {
protected:
    void TearDown() override {
        ShippedScreenRender::TearDown();
        OpJni::_isVideoReady = false;
        OpJni::_coinsReward = 0;
    }
};

TEST_P(RewardRender, EachStandsInTheMiddleOfTheScreen) {
    const engine::Size frame = GetParam();
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.name);
        testing_support::StartedApp started(frame);
        engine::HeadlessRunner& runner = started.runner;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
        engine::Director& director = engine::Director::shared();
        const engine::Size window = director.windowSize();
        engine::PictureNode* background = engine::PictureNode::create("UI/UI/bg/bg_level.jpg");
        background->setPosition(window.width / 2, window.height / 2);
        background->setScaleX(window.width / background->contentSize().width);
        background->setScaleY(window.height / background->contentSize().height);
        scene->addChild(background, -1);
        engine::Node* middle = shown.show(scene);
        ASSERT_NE(middle, nullptr);
        runner.runSeconds(shown.seconds);

        const engine::Vec2 centre = middle->convertToWorldSpace(
            {middle->contentSize().width / 2, middle->contentSize().height / 2});
        EXPECT_NEAR(centre.x, window.width / 2, 1);

        std::unique_ptr<engine::SdlOffscreen> offscreen = drawRunningScene(frame, shown.name);
        ASSERT_NE(offscreen, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, RewardRender, testing_support::TallAndWideFrames(),
                         testing_support::FrameTestName);

}  // namespace
}  // namespace game
