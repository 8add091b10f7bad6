#pragma once
// Connects the saved progress and the global game state (StateHooks) to the platform: their
// analytics events go to the host (`OpJni::onEvent`), the player's level to the analytics SDK,
// and their sound effects and audio switches to the sound control. The application does this
// once at start-up.

namespace game {

void connectPlatformHooks();

}  // namespace game
