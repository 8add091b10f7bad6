/*
 * Turns messages from the notification center into calls on the HUD and its helpers. A local table
 * pairs each message name with a member function, and one loop registers them. The ways out of the
 * level go to the level end object, a closed purchase redraws the HUD, and the colour-blind switch
 * goes to the map and the goals. attach must come first, since registration uses the HUD as the
 * observer and the handlers follow the stored pointers.
 */
#include "game/hud/hud_messages.h"

#include "engine/events/notification_center.h"
#include "game/core/map_layer.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_goals.h"
#include "game/hud/hud_level_end.h"
#include "game/state/user_data.h"

namespace game {

void HudMessages::attach(GameshooterLayer* hud, HudGoals* goals, const HudLevelEnd* levelEnd) {
    hud_ = hud;
    goals_ = goals;
    levelEnd_ = levelEnd;
}

void HudMessages::initAcceptObserMsg() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    const struct {
        const char* message;
        void (HudMessages::*handler)(engine::Ref*);
    } observed[] = {
        {GameshooterLayer::kBuyClosedMessage, &HudMessages::purchaseClosed},
        {GameshooterLayer::kPauseReplayMessage, &HudMessages::replayGameMainUi},
        {GameshooterLayer::kPauseMenuMessage, &HudMessages::gotoLevelScrollLayer},
        {GameshooterLayer::kResultMenuMessage, &HudMessages::gotoLevelScrollLayer},
        {GameshooterLayer::kResultReplayMessage, &HudMessages::replayGameMainUi},
        {GameshooterLayer::kResultNextMessage, &HudMessages::goToNextLevel},
        {UserData::kColorBlindChanged, &HudMessages::followColorBlindMode},
    };
    for (const auto& entry : observed) {
        // Copied out so that the closure holds its own handler: the table is a local and gone when
        // a message arrives.
        const auto handler = entry.handler;
        center.addObserver(hud_, entry.message,
                           [this, handler](engine::Ref* object) { (this->*handler)(object); });
    }
}

void HudMessages::purchaseClosed(engine::Ref* sender) {
    hud_->redisplayMainUi(sender);
}

void HudMessages::gotoLevelScrollLayer(engine::Ref*) {
    levelEnd_->toLevelMap();
}

void HudMessages::replayGameMainUi(engine::Ref*) {
    levelEnd_->replay();
}

void HudMessages::goToNextLevel(engine::Ref*) {
    levelEnd_->toNextLevel();
}

void HudMessages::followColorBlindMode(engine::Ref*) {
    const bool shown = UserData::sharedUserData()->GetIsColorBlindOn();
    // Without a map layer only the goal picture follows the switch.
    if (MapLayer* map = hud_->mapLayer()) map->showColorSymbols(shown);
    goals_->showSymbol(shown);
}

}  // namespace game
