#pragma once
// What `bubblesim app` reads of the running application: the name of the top-most screen, when
// the screen is idle (ready for the next step), and the widgets and menu items a step taps.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace bubblesim {

// The top-most screen and the node that holds it (null for "none"); a dialog that has hidden
// itself (the offer while its coin shop is open) is not on top.
struct ShownScreen {
    std::string name;
    engine::Node* node = nullptr;
};
ShownScreen TopScreenShown();

// The name of the top-most screen, one of: loading, title, map, level-loading, level, tutorial,
// pause, settings, rating, result, offer, shop, buy, free-coins, video-wait, video-fail,
// coins-reward, gift; "none" before the first scene.
std::string TopScreen();

// No scene change pending, loading finished, no entry or exit animation of a layout playing, and
// in a level the opening scroll over.
bool ScreenIdle();

// The node's content in world points (its bounding box after every transform).
engine::Rect WorldRect(const engine::Node& node);
// Whether the node's content lies wholly inside the visible area and inside every ancestor that
// clips (a table's view), to a tenth of a point.
bool WhollyVisible(const engine::Node& node);

// The visible, enabled widget or menu item named `name` on the top-most screen, drawn last there,
// wholly inside the visible area: what a finger can tap. Null otherwise, with the reason in
// `why` (none such, hidden or disabled, under another screen, partly off the screen).
engine::Node* FindTappable(const std::string& name, std::string& why);

// The centre of a node's content, in world points.
engine::Vec2 CentreOf(const engine::Node& node);

}  // namespace bubblesim
