#include "game/app/game_parts.h"

#include "engine/base/log.h"
#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/level_start.h"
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
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// What the loading screen does when its time is up, done at once while there is no loading
// screen: the current level again, or the level map (none yet) when the gift-or-game flag is set.
void leaveLevelWithoutLoadingScreen() {
    GlobalData* global = GlobalData::sharedGlobalData();
    const bool toMap = global->getGiftOrGame();
    global->setGiftOrGame(false);
    if (toMap) {
        engine::Log::write("app: no level map to go to after level %d",
                           UserData::sharedUserData()->curLevel);
        return;
    }
    StartLevel(UserData::sharedUserData()->curLevel);
}

// The dialogs the HUD opens, one factory each (hud_dialogs.h says what the HUD expects back):
// HudDialog::Result, ExtraBubblesOffer, RatingPrompt, Pause and SkillPurchase. Each registers
// here with setHudDialogFactory.
void InstallHudDialogs() {
    setHudDialogFactory(HudDialog::Result, [](GameshooterLayer*) { return GameResult::create(); });
    setHudDialogFactory(HudDialog::RatingPrompt,
                        [](GameshooterLayer*) { return FiveStar::create(); });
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
    navigation.showLoadingScreen = leaveLevelWithoutLoadingScreen;
    // showLevelMap: the root scene opened on its level map, when it comes.
    setHudNavigation(std::move(navigation));
}

}  // namespace

void InstallGameParts() {
    GameshooterLayer::useAsGameHud();
    RemoveLogic::useAsRules();
    GuidUi::useAsTutorial();
    InstallHudDialogs();
    InstallHudNavigation();
}

void RemoveGameParts() {
    GameshooterScene::setHudFactory(nullptr);
    MapLayer::setRulesFactory(nullptr);
    GameshooterLayer::setGuideFactory(nullptr);
    for (int dialog = 0; dialog < kHudDialogCount; ++dialog) {
        setHudDialogFactory(static_cast<HudDialog>(dialog), nullptr);
    }
    setHudNavigation({});
}

}  // namespace game
