#pragma once
// When a scenario may tap: the map is ready, the launcher loaded and idle, its bubble in its slot
// and the map not scrolling.

#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/world_tags.h"

namespace game {

inline bool LauncherReadyToFire(const MapLayer& map) {
    const Bubble* ready = map.getShootingBubble();
    return map.getMapReady() && !map.getLauncherBusy() && ready &&
           !ready->actionByTag(kActionTagReadyMove) && !map.moveLayer()->getIsMoving();
}

}  // namespace game
