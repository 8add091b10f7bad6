// The store's dialogs drawn from the shipped content by the SDL renderer off-screen, on a tall
// and on a wide screen, over a running level or a bare scene: the picture of each goes to
// $BUBBLE_SCREENSHOTS (when set, a folder that exists) to be looked at, and each of the
// dialog's buttons must be drawn whole inside the frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/op_jni.h"
#include "game/shop/buy_tool.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/shop_game.h"
#include "game/state/global_data.h"
#include "support/shipped_screen_render.h"

namespace game {
namespace {

struct Shown {
    engine::WidgetContainer* layout = nullptr;
    std::vector<const char*> buttons;
};

struct Dialog {
    const char* name;
    bool overLevel;
    // Opens the dialog over `parent` (the level's HUD or a bare scene).
    std::function<Shown(engine::Node* parent)> open;
};

const char* const kShopButtons[] = {"buy_btn_close", "btn_buy_0.99",  "btn_buy_4.99",
                                    "btn_buy_9.99",  "btn_buy_19.99", "btn_buy_49.99"};

Shown openShop(engine::Node* parent) {
    ShopGame* shop = ShopGame::create();
    if (!shop) return {};
    parent->addChild(shop, ShopGame::kZLayout);
    return {shop->getLayout(), {std::begin(kShopButtons), std::end(kShopButtons)}};
}

Shown openSkillPurchase(engine::Node* parent, int skillType) {
    GlobalData::sharedGlobalData()->setBuySkillType(skillType);
    BuyTool* dialog = BuyTool::create();
    if (!dialog) return {};
    parent->addChild(dialog, GameshooterLayer::kZBuyDialog);
    return {dialog->getLayout(),
            {"item_btn_close", "btn_coins", "btn_buy_1", "btn_buy_3", "btn_buy_9"}};
}

const Dialog kDialogs[] = {
    {"shop_from_map", false, openShop},
    {"skill_purchase_bomb", true, [](engine::Node* hud) { return openSkillPurchase(hud, 0); }},
    {"skill_purchase_rainbow", true, [](engine::Node* hud) { return openSkillPurchase(hud, 2); }},
    {"shop_over_skill_purchase", true,
     [](engine::Node* hud) {
         Shown dialog = openSkillPurchase(hud, 1);
         // As the dialog's coins button does.
         GlobalData::sharedGlobalData()->setOpa(true);
         Shown shop = openShop(dialog.layout->parent());
         GlobalData::sharedGlobalData()->setOpa(false);
         return shop;
     }},
    {"offer_with_video", true,
     [](engine::Node* hud) {
         OpJni::_isVideoReady = true;
         FreeGetBubbles* offer = FreeGetBubbles::create();
         OpJni::_isVideoReady = false;
         if (!offer) return Shown{};
         hud->addChild(offer, GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
         return Shown{offer->getLayout(), {"btn_close", "btn_coins", "reborn_btn_buy", "btn_free"}};
     }},
};

class StoreRender : public testing_support::ShippedScreenRender {};

TEST_P(StoreRender, EveryButtonOfEveryDialogIsDrawnWholeInsideTheFrame) {
    const engine::Size frame = GetParam();
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        testing_support::StartedApp started(frame);
        engine::HeadlessRunner& runner = started.runner;
        GlobalData::sharedGlobalData()->SetUserGold(2480);
        engine::Node* parent = nullptr;
        if (dialog.overLevel) {
            RegisterAnimations();
            StartLevel(2);         // no tutorial
            runner.runSeconds(3);  // the opening scroll
            engine::Node* game = engine::Director::shared().runningScene()->childByTag(41);
            parent = game ? game->childByTag(39) : nullptr;
        } else {
            parent = engine::Scene::create();
            engine::Director::shared().runScene(static_cast<engine::Scene*>(parent));
        }
        ASSERT_NE(parent, nullptr);
        const Shown shown = dialog.open(parent);
        ASSERT_NE(shown.layout, nullptr);
        runner.runSeconds(1);

        std::unique_ptr<engine::SdlOffscreen> offscreen = drawRunningScene(frame, dialog.name);
        ASSERT_NE(offscreen, nullptr);
        // Points to pixels: the design fits the frame's height or width, y up.
        const float scale = engine::Director::shared().contentScale();
        for (const char* name : shown.buttons) {
            SCOPED_TRACE(name);
            const engine::Widget* button = shown.layout->findWidget(name);
            ASSERT_NE(button, nullptr);
            const engine::Size size = button->contentSize();
            const engine::Vec2 low = button->convertToWorldSpace({0, 0});
            const engine::Vec2 high = button->convertToWorldSpace({size.width, size.height});
            EXPECT_GE(low.x * scale, 0);
            EXPECT_GE(low.y * scale, 0);
            EXPECT_LE(high.x * scale, frame.width);
            EXPECT_LE(high.y * scale, frame.height);
            const engine::Vec2 middle = (low + high) * 0.5f;
            const engine::Color4 pixel = offscreen->renderer().pixelAt(
                int(middle.x * scale), int(frame.height - middle.y * scale));
            // Buttons are bright on a dark card: not dimmed, not hidden.
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 200) << "at " << middle.x << "," << middle.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, StoreRender, testing_support::TallAndWideFrames(),
                         testing_support::FrameTestName);

}  // namespace
}  // namespace game
