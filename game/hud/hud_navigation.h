#pragma once
// Where the HUD sends the player when a level is left. The loading screen and the root scene
// live above the HUD, so the application's start-up installs how to reach them. The HUD sets the
// global game state's gift flags first (`GlobalData::setGiftOrGame`, `setGiftShow`), which tell
// the loading screen where to go on to.

#include <functional>

namespace game {

struct HudNavigation {
    // A new scene holding the level loading screen replaces the running one; after it the
    // level map when the gift-or-game flag is set, else the current level.
    std::function<void()> showLoadingScreen;
    // The root scene opened on its level map replaces the running one.
    std::function<void()> showLevelMap;
};

// Empty members unset them; the HUD then logs where it could not go.
void setHudNavigation(HudNavigation navigation);
const HudNavigation& hudNavigation();

}  // namespace game
