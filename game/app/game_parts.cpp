/*
 * Binds concrete screens to the hooks that the core, HUD and shop code call, so that code can open
 * them without naming their classes. InstallGameParts fills the hooks and RemoveGameParts empties
 * them. No screen is built here: each lambda runs only when its hook is called.
 */
#include "game/app/game_parts.h"

#include "engine/director/director.h"
#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/load_level_layer.h"
#include "game/app/main_scene.h"
#include "game/app/pause_game.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/remove_logic.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/guid_ui.h"
#include "game/hud/hud_dialogs.h"
#include "game/hud/hud_navigation.h"
#include "game/shop/buy_tool.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/giftbox.h"

namespace game {

namespace {

constexpr int kMapScreen = 1;

// The dialogs the HUD opens, one factory each (hud_dialogs.h says what the HUD expects back):
// HudDialog::Result, ExtraBubblesOffer, RatingPrompt, Pause and SkillPurchase. Each registers
// here with setHudDialogFactory.
void InstallHudDialogs() {
    setHudDialogFactory(HudDialog::Result, [](GameshooterLayer*) { return GameResult::create(); });
    setHudDialogFactory(HudDialog::RatingPrompt,
                        [](GameshooterLayer*) { return FiveStar::create(); });
    // Of the lambdas set here, this one alone uses the HUD it is given: the pause dialog is tied
    // to it before being returned. A failed create is passed on as null.
    setHudDialogFactory(HudDialog::Pause, [](GameshooterLayer* hud) -> engine::Node* {
        PauseGame* pause = PauseGame::create();
        if (pause) pause->setGameLayer(hud);
        return pause;
    });
    FreeGetBubbles::useAsExtraBubblesOffer();
    BuyTool::useAsSkillPurchase();
}

void InstallHudNavigation() {
    HudNavigation navigation;
    navigation.showLoadingScreen = [] {
        engine::Director::shared().replaceScene(LoadLevelLayer::scene());
    };
    navigation.showLevelMap = [] {
        engine::Director::shared().replaceScene(MainScene::scene(kMapScreen));
    };
    setHudNavigation(std::move(navigation));
}

}  // namespace

void InstallGameParts() {
    GameshooterLayer::useAsGameHud();
    RemoveLogic::useAsRules();
    GuidUi::useAsTutorial();
    InstallHudDialogs();
    InstallHudNavigation();
    // Hands over the function itself, not its result, so no loading scene exists until one is
    // asked for.
    Giftbox::setLevelLoadingScene(LoadLevelLayer::scene);
}

void RemoveGameParts() {
    GameshooterScene::setHudFactory(nullptr);
    MapLayer::setRulesFactory(nullptr);
    GameshooterLayer::setGuideFactory(nullptr);
    // Walks the dialogs by number, so HudDialog has to run from 0 to kHudDialogCount - 1 without
    // gaps; a dialog added inside that range is cleared with no change here.
    for (int dialog = 0; dialog < kHudDialogCount; ++dialog) {
        setHudDialogFactory(static_cast<HudDialog>(dialog), nullptr);
    }
    setHudNavigation({});
    Giftbox::setLevelLoadingScene(nullptr);
}

}  // namespace game
