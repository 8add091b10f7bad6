// The dialogs over a running level drawn from the shipped content by the SDL renderer
// off-screen, on a tall and on a wide screen. The picture of each is written to
// $BUBBLE_SCREENSHOTS (when set, a folder that exists) so that they can be looked at. Each must
// dim the whole frame, field and margins alike, and show its card in the middle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "game/app/app_entry.h"
#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/level_start.h"
#include "game/app/pause_game.h"
#include "game/app/setting_game.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/world_tags.h"
#include "game/hud/gameshooter_layer.h"
#include "game/state/global_data.h"
#include "support/shipped_screen_render.h"

namespace game {
namespace {

struct Dialog {
    const char* name;
    bool won;
    int stars;
    double seconds;  // from the opening to the picture
    // Opens the dialog over the HUD of the running level.
    std::function<void(GameshooterLayer* hud)> show;
};

const Dialog kDialogs[] = {
    {"result_won", true, 3, 2.0,
     [](GameshooterLayer* hud) {
         hud->addChild(GameResult::create(), GameshooterLayer::kZResult,
                       GameshooterLayer::kTagResult);
     }},
    // The second star's light half way out, the first one's fading.
    {"result_won_star_lights", true, 3, 0.85,
     [](GameshooterLayer* hud) {
         hud->addChild(GameResult::create(), GameshooterLayer::kZResult,
                       GameshooterLayer::kTagResult);
     }},
    {"result_won_one_star", true, 1, 2.0,
     [](GameshooterLayer* hud) {
         hud->addChild(GameResult::create(), GameshooterLayer::kZResult,
                       GameshooterLayer::kTagResult);
     }},
    {"result_lost", false, 0, 2.0,
     [](GameshooterLayer* hud) {
         hud->addChild(GameResult::create(), GameshooterLayer::kZResult,
                       GameshooterLayer::kTagResult);
     }},
    {"pause", false, 0, 2.0,
     [](GameshooterLayer* hud) {
         PauseGame* pause = PauseGame::create();
         pause->setGameLayer(hud);
         hud->addChild(pause, GameshooterLayer::kZPauseDialog);
     }},
    {"settings", false, 0, 2.0,
     [](GameshooterLayer* hud) { hud->parent()->addChild(SettingGame::create(), 100); }},
    {"rating_won", true, 2, 2.0,
     [](GameshooterLayer* hud) {
         hud->addChild(FiveStar::create(), GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
     }},
    {"rating_lost", false, 0, 2.0,
     [](GameshooterLayer* hud) {
         hud->addChild(FiveStar::create(), GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
     }},
};

class DialogsRender : public testing_support::ShippedScreenRender {};

int brightness(engine::Color4 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

TEST_P(DialogsRender, EachDialogDimsTheFrameAndShowsItsCard) {
    const engine::Size frame = GetParam();
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        testing_support::StartedApp started(frame);
        engine::HeadlessRunner& runner = started.runner;
        RegisterAnimations();
        StartLevel(2);         // a level without a tutorial over the field
        runner.runSeconds(3);  // past the opening scroll
        engine::Scene* scene = engine::Director::shared().runningScene();
        ASSERT_NE(scene, nullptr);
        auto* game = dynamic_cast<GameshooterScene*>(scene->childByTag(kTagGameScene));
        ASSERT_NE(game, nullptr);
        auto* hud = dynamic_cast<GameshooterLayer*>(game->hudLayer());
        ASSERT_NE(hud, nullptr);
        GlobalData::sharedGlobalData()->setGameWin(dialog.won);
        GlobalData::sharedGlobalData()->setCurrentGainScoreandStar(12340, dialog.stars);
        dialog.show(hud);
        runner.runSeconds(dialog.seconds);

        std::unique_ptr<engine::SdlOffscreen> offscreen = drawRunningScene(frame, dialog.name);
        ASSERT_NE(offscreen, nullptr);
        const int w = int(frame.width) - 1;
        const int h = int(frame.height) - 1;
        // The field is dimmed to its edges; the card's middle is not.
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}, {0, h / 2}, {w, h / 2}}) {
            EXPECT_LT(brightness(offscreen->renderer().pixelAt(x, y)), 150)
                << "not dimmed at " << x << "," << y;
        }
        EXPECT_GT(brightness(offscreen->renderer().pixelAt(w / 2, h / 2)), 60) << "no card";
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, DialogsRender, testing_support::TallAndWideFrames(),
                         testing_support::FrameTestName);

}  // namespace
}  // namespace game
