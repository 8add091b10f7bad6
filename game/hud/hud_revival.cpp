#include "game/hud/hud_revival.h"

#include <algorithm>

#include "game/core/map_layer.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_dialogs.h"
#include "game/hud/hud_level_end.h"
#include "game/hud/hud_shots.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"

namespace game {

namespace {

constexpr const char* kRevivalTimer = "lateGameResurrection1";
constexpr float kRevivalDelay = 1.0f;
// A revival after a rating or a video.
constexpr int kRevivalShots = 3;
// The offer's shots bought with coins.
constexpr int kAddShotsPrice = 10;

}  // namespace

void HudRevival::attach(GameshooterLayer* hud, HudShots* shots, HudLevelEnd* levelEnd) {
    hud_ = hud;
    shots_ = shots;
    levelEnd_ = levelEnd;
}

void HudRevival::addShots(int n) {
    shots_->left += n;
    hud_->reduceBubble(0);
    hud_->mapLayer()->initReadyBubble();
    // More shots: the level plays on, and its next end is evaluated and closed anew; a loss
    // that waited for goal items still flying is void.
    levelEnd_->verdictGiven = false;
    levelEnd_->endScreenAsked = false;
    levelEnd_->lossAwaitsFlights = false;
}

void HudRevival::add3Bubble(bool free) {
    if (!free) {
        GlobalData* global = GlobalData::sharedGlobalData();
        global->SetUserGold(std::max(0, global->GetUserGold() - kAddShotsPrice));
    }
    addShots(UiConfig::getInstance()->add3bubblenum);
}

void HudRevival::GameResurrection() {
    // None after a rating prompt that removed itself.
    hud_->removeChildByTag(GameshooterLayer::kTagOffer);
    SoundControl::sharedSoundControl()->playEffect("buy");
    add3Bubble1();
}

void HudRevival::add3Bubble1() {
    addShots(kRevivalShots);
}

void HudRevival::lateGameResurrection() {
    // A second reward within the second replaces the timer: one revival.
    hud_->scheduleOnce(
        kRevivalTimer, [this](float) { lateGameResurrection1(); }, kRevivalDelay);
}

void HudRevival::lateGameResurrection1() {
    GameResurrection();
}

void HudRevival::refreshGold() {
    // A rating prompt under the same tag shows no coins.
    if (auto* offer = dynamic_cast<CoinsDisplay*>(hud_->childByTag(GameshooterLayer::kTagOffer))) {
        offer->refreshShow();
    }
}

}  // namespace game
