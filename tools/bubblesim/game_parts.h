#pragma once
// The parts of a level that the game reaches through factories, installed as the application
// installs them at start-up: the HUD, the rules and the tutorial overlay. (The map layer makes
// the bottom collector itself.)

namespace bubblesim {

void InstallGameParts();
// Every factory back to empty.
void RemoveGameParts();

}  // namespace bubblesim
