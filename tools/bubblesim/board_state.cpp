/*
 * Answers from the live map whether the launcher can fire and whether the whole board has come to
 * rest. Both are momentary readings that change nothing, and BoardAtRest is the stricter, since it
 * starts from LauncherLoaded and then looks at the bubbles.
 */
#include "tools/bubblesim/board_state.h"

#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"

namespace bubblesim {

namespace {

bool movingToItsSlot(const game::Bubble& bubble) {
    // The move may run on the bubble or on its armature, so both are asked.
    return bubble.getIsReadyMove() || bubble.actionByTag(game::kActionTagReadyMove) ||
           (bubble.armature() && bubble.armature()->actionByTag(game::kActionTagReadyMove));
}

bool busy(const game::Bubble& bubble) {
    return bubble.getIsMoving() || bubble.getIsWaitRemove() || bubble.getIsRemoving() ||
           bubble.getIsfall() || bubble.tag() == game::kTagRemovingBubble;
}

}  // namespace

void ForEachBubble(const game::MapLayer& map,
                   const std::function<void(const game::Bubble&)>& visit) {
    // Bubbles are looked for both in the bubble layer and directly under the map; deeper
    // descendants are not visited.
    const engine::Node* layers[] = {map.bubbleLayer(), &map};
    for (const engine::Node* layer : layers) {
        if (!layer) continue;
        for (const engine::Node* child : layer->children()) {
            if (auto* bubble = dynamic_cast<const game::Bubble*>(child)) visit(*bubble);
        }
    }
}

bool LauncherLoaded(const game::MapLayer& map) {
    const game::Bubble* ready = map.getShootingBubble();
    // The null test must come before the last term, which dereferences `ready`.
    return map.getMapReady() && ready && !map.getLauncherBusy() && !map.getExchanging() &&
           !map.getRefillPending() && !movingToItsSlot(*ready);
}

bool BoardAtRest(const game::MapLayer& map) {
    if (!LauncherLoaded(map) || map.moveLayer()->getIsMoving()) return false;
    bool anyBusy = false;
    // The visitor cannot stop the walk, so the flag keeps the first busy bubble found.
    ForEachBubble(map, [&](const game::Bubble& bubble) { anyBusy = anyBusy || busy(bubble); });
    return !anyBusy;
}

}  // namespace bubblesim
