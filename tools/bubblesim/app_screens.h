#pragma once
// What `bubblesim app` reads of the running application: the name of the top-most screen, when
// the screen is idle (ready for the next step), and the widgets and menu items a step taps.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace bubblesim {

// One of: loading, title, map, level-loading, level, tutorial, pause, settings, rating, result,
// offer, shop, buy, free-coins, video-wait, video-fail, coins-reward, gift; "none" before the
// first scene.
std::string TopScreen();

// No scene change pending, loading finished, no entry animation of a layout playing, and in a
// level the opening scroll over.
bool ScreenIdle();

// The visible, enabled widget or menu item named `name` that is drawn last (so on the top-most
// screen that has one), or null.
engine::Node* FindTappable(const std::string& name);

// The centre of a node's content, in world points.
engine::Vec2 CentreOf(const engine::Node& node);

}  // namespace bubblesim
