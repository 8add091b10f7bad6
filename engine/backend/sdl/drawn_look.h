#pragma once
// The outlines of the picture manifest's drawn looks, as convex polygons in picture space (y down
// from the top-left corner, filling the picture's size), and the part of one inside a rectangle,
// so that a look can be drawn from a source rectangle like a PNG.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/content/picture_cache.h"

namespace engine {

// Corners of a round rectangle are quarter circles of this fraction of the shorter side.
constexpr float kRoundRectCornerFraction = 0.25f;

std::vector<Vec2> lookOutline(PictureShape shape, Size size);

// The convex polygon cut to the rectangle; empty when nothing of it lies inside.
std::vector<Vec2> clipToRect(const std::vector<Vec2>& convex, const Rect& rect);

}  // namespace engine
