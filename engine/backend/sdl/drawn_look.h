#pragma once
// The outlines of the picture manifest's drawn looks as polygons in picture space (y down from the
// top-left corner, filling the picture's size), and the part of one inside a rectangle, so that a
// look can be drawn from a source rectangle like a PNG. Every outline is seen whole from its
// middle (convex, or a polygon look's star, heart or cross), so a fan from there fills it.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/content/picture_cache.h"

namespace engine {

// Corners of a round rectangle are quarter circles of this fraction of the shorter side.
constexpr float kRoundRectCornerFraction = 0.25f;

std::vector<Vec2> lookOutline(const PictureInfo& look, Size size);

// The outline cut to the rectangle; empty when nothing of it lies inside.
std::vector<Vec2> clipToRect(const std::vector<Vec2>& outline, const Rect& rect);

}  // namespace engine
