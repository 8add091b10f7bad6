#include "game/core/board_state.h"

#include <typeinfo>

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

// The first bubble of the bubble layer and the map layer that answers `wanted`, or none. Bubble
// is final: its type alone says a child is one, without a cast's search.
template <class Wanted>
const Bubble* findBubble(const MapLayer& map, Wanted wanted) {
    const engine::Node* layers[] = {map.bubbleLayer(), &map};
    for (const engine::Node* layer : layers) {
        if (!layer) continue;
        for (const engine::Node* child : layer->children()) {
            if (typeid(*child) != typeid(Bubble)) continue;
            const auto* bubble = static_cast<const Bubble*>(child);
            if (wanted(*bubble)) return bubble;
        }
    }
    return nullptr;
}

}  // namespace

void ForEachBubble(const MapLayer& map, const std::function<void(const Bubble&)>& visit) {
    findBubble(map, [&](const Bubble& bubble) {
        visit(bubble);
        return false;
    });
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
    return !findBubble(map, busy);
}

}  // namespace game
