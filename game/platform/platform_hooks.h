#pragma once
// Connects the saved progress and the global game state (StateHooks) to the platform: their
// analytics events go to the host (`OpJni::onEvent`) and the player's level to the analytics
// SDK. The application does this once at start-up; the sound and notification hooks belong to
// the sound control and the engine.

namespace game {

void connectPlatformHooks();

}  // namespace game
