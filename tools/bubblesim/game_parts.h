#pragma once
// The parts of a level that the game reaches through factories, installed as the application
// installs them at start-up: the rules. (The HUD and the bottom collector join them here once
// they exist; until then a level runs without them.)

namespace bubblesim {

void InstallGameParts();
// Every factory back to empty.
void RemoveGameParts();

}  // namespace bubblesim
