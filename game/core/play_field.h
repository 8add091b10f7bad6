#pragma once
// The play field: 720 x 1280 points on every screen shape. The physics, the grid, the scrolling
// and the aim guide work in its own points, so the same touches play the same whatever the
// frame. The map layer stands it at the bottom of the visible area, in the middle across; a
// taller screen has room above it (the HUD's top panel goes to the top edge), a wider one beside
// it.

#include "engine/base/geometry.h"

namespace game {

constexpr float kPlayFieldWidth = 720;
constexpr float kPlayFieldHeight = 1280;

// Where the field's origin stands in the visible area: half the spare width across, 0 up.
engine::Vec2 PlayFieldOrigin();

// What the visible area has above the field (0 on a screen no taller than the field).
float SpareHeightAboveField();

}  // namespace game
