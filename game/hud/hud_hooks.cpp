/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "game/hud/hud_hooks.h"

namespace game {

HudHooks& HudHooks::shared() {
    static HudHooks hooks;
    return hooks;
}

}  // namespace game
