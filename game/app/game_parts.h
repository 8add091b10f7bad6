#pragma once
// The parts of a level that the game reaches through factories, installed once at start-up: the
// HUD, the rules, the tutorial overlay, the dialogs the HUD opens, its ways out of a level (the
// level loading screen, the root scene on its level map) and the loading screen the gift box
// opens.
// (The map layer makes the bottom collector itself.)

namespace game {

void InstallGameParts();
// Every factory back to empty.
void RemoveGameParts();

}  // namespace game
