// The screens outside a level drawn from the shipped content by the SDL renderer off-screen, on a
// tall and on a wide screen: the picture of each is written to $BUBBLE_SCREENSHOTS (when set,
// a folder that exists) so that they can be looked at, and each frame must be covered to its
// edges, with no strip of the clear colour where a background failed to stretch.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_entry.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/load_level_layer.h"
#include "game/app/welcome.h"
#include "game/shop/giftbox.h"
#include "game/state/user_data.h"
#include "support/shipped_screen_render.h"

namespace game {
namespace {

struct Screen {
    const char* name;
    // Builds the screen on the running scene.
    std::function<void(engine::Scene* scene)> show;
};

const Screen kScreens[] = {
    {"title", [](engine::Scene* scene) { scene->addChild(Welcome::create()); }},
    {"map_first_start", [](engine::Scene* scene) { scene->addChild(LevelShooterLayer::create()); }},
    {"map_unlock_7",
     [](engine::Scene* scene) {
         UserData::sharedUserData()->SetUnlockLevel(7);
         scene->addChild(LevelShooterLayer::create());
     }},
    {"gift_box_level_7",
     [](engine::Scene* scene) {
         UserData::sharedUserData()->SetUnlockLevel(7);
         UserData::sharedUserData()->curLevel = 7;
         scene->addChild(LevelShooterLayer::create());
         scene->addChild(Giftbox::create(), 500, 111);
     }},
    {"gift_box_opened",
     [](engine::Scene* scene) {
         UserData::sharedUserData()->SetUnlockLevel(7);
         UserData::sharedUserData()->curLevel = 7;
         scene->addChild(LevelShooterLayer::create());
         Giftbox* box = Giftbox::create();
         scene->addChild(box, 500, 111);
         box->refreshBtn(nullptr);
     }},
    {"level_loading",
     [](engine::Scene* /*scene*/) {
         engine::Director::shared().replaceScene(LoadLevelLayer::scene());
     }},
};

class ScreensRender : public testing_support::ShippedScreenRender {};

TEST_P(ScreensRender, EveryScreenCoversTheWholeFrame) {
    const engine::Size frame = GetParam();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        testing_support::StartedApp started(frame);
        engine::HeadlessRunner& runner = started.runner;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
        screen.show(scene);
        runner.runSeconds(1);

        std::unique_ptr<engine::SdlOffscreen> offscreen = drawRunningScene(frame, screen.name);
        ASSERT_NE(offscreen, nullptr);
        const int w = int(frame.width) - 1;
        const int h = int(frame.height) - 1;
        for (auto [x, y] : {std::pair{0, 0},
                            {w, 0},
                            {0, h},
                            {w, h},
                            {w / 2, 0},
                            {w / 2, h},
                            {0, h / 2},
                            {w, h / 2}}) {
            const engine::Color4 pixel = offscreen->renderer().pixelAt(x, y);
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 0) << "uncovered at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, ScreensRender, testing_support::TallAndWideFrames(),
                         testing_support::FrameTestName);

}  // namespace
}  // namespace game
