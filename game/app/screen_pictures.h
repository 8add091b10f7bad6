#pragma once
// Pictures that several screens outside a level share: a background stretched over the whole
// visible area, and the loading picture with its turning spinner (the root scene's loading
// screen and the level's loading screen show the same one).

#include <string>

namespace engine {
class Node;
class PictureNode;
}  // namespace engine

namespace game {

constexpr const char* kLevelBackground = "UI/UI/bg/bg_level.jpg";
constexpr const char* kLoadingPicture = "UI/UI/level/loading.png";
constexpr const char* kLoadingSpinner = "UI/UI/level/load_imge.png";

// Centres the node on the visible area and scales each axis so that it covers it exactly.
void FillVisibleArea(engine::Node* node);

// A background picture covering the visible area.
engine::PictureNode* CreateScreenBackground(const std::string& picture);

// A node covering the visible area: the level background stretched over it, the loading picture
// a quarter of the window's height up the background and the spinner 70 points above it, turning
// a quarter every half second for ever. `extra`, when given, joins them between the two (the
// level's loading screen puts its menu there). The two pictures sit beside the background, not
// on it, so that a wide screen stretches only the background and the spinner turns round.
engine::Node* CreateLoadingPicture(engine::Node* extra = nullptr);

}  // namespace game
