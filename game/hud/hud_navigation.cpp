/*
 * Keeps the installed ways out of a level; a new set replaces both members at once.
 */
#include "game/hud/hud_navigation.h"

namespace game {

namespace {

HudNavigation& installed() {
    static HudNavigation navigation;
    return navigation;
}

}  // namespace

void setHudNavigation(HudNavigation navigation) {
    installed() = std::move(navigation);
}

const HudNavigation& hudNavigation() {
    return installed();
}

}  // namespace game
