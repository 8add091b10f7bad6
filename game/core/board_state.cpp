/*
 * Answers whether a board can take a tap, by reading flags, tags and running actions. BoardAtRest
 * builds on LauncherLoaded and then scans the bubbles of both layers for one still busy.
 */
#include "game/core/board_state.h"

#include "game/core/game_hud.h"

#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"

namespace game {

namespace {

// The move into the slot may run as an action on the bubble or on its armature, so both are asked
// besides the flag.
bool movingToItsSlot(const Bubble& bubble) {
    return bubble.getIsReadyMove() || bubble.actionByTag(kActionTagReadyMove) ||
           (bubble.armature() && bubble.armature()->actionByTag(kActionTagReadyMove));
}

// The tag covers the removal animation, which removeBubbleCallback marks with it.
bool busy(const Bubble& bubble) {
    return bubble.getIsMoving() || bubble.getIsWaitRemove() || bubble.getIsRemoving() ||
           bubble.getIsfall() || bubble.tag() == kTagRemovingBubble;
}

}  // namespace

void ForEachBubble(const MapLayer& map, const std::function<void(const Bubble&)>& visit) {
    const engine::Node* layers[] = {map.bubbleLayer(), &map};
    for (const engine::Node* layer : layers) {
        if (!layer) continue;
        for (const engine::Node* child : layer->children()) {
            if (auto* bubble = dynamic_cast<const Bubble*>(child)) visit(*bubble);
        }
    }
}

bool LauncherLoaded(const MapLayer& map) {
    const Bubble* ready = map.getShootingBubble();
    // The null test must stay ahead of movingToItsSlot, which dereferences the bubble.
    return map.getMapReady() && ready && !map.getLauncherBusy() && !map.getExchanging() &&
           !map.getRefillPending() && !movingToItsSlot(*ready);
}

bool BoardAtRest(const MapLayer& map) {
    // A won level (its goal items may still be flying) and a completed one throwing its bonus
    // shots end by themselves: they never rest for a tap.
    if (map.getIsCompleted() || (map.hud() && map.hud()->isGameWin())) return false;
    if (!LauncherLoaded(map) || map.moveLayer()->getIsMoving()) return false;
    bool anyBusy = false;
    // The visit cannot stop early; once a busy bubble is found the rest are passed over untested.
    ForEachBubble(map, [&](const Bubble& bubble) { anyBusy = anyBusy || busy(bubble); });
    return !anyBusy;
}

}  // namespace game
