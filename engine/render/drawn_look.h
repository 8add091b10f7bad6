#pragma once
// The outlines of the picture manifest's drawn looks as polygons in picture space (y down from the
// top-left corner, filling the picture's size), and the part of one inside a rectangle, so that a
// look can be drawn from a source rectangle like a PNG; and what every backend draws of a look the
// same way: its colour under the node's tint and the label it carries. Every outline is seen
// whole from its middle (convex, or a polygon look's star, heart or cross), so a fan from there
// fills it.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/content/picture_cache.h"

namespace engine {

// Corners of a round rectangle are quarter circles of this fraction of the shorter side.
constexpr float kRoundRectCornerFraction = 0.25f;

std::vector<Vec2> lookOutline(const PictureInfo& look, Size size);

// The outline cut to the rectangle; empty when nothing of it lies inside.
std::vector<Vec2> clipToRect(const std::vector<Vec2>& outline, const Rect& rect);

// Each channel of `look` multiplied by the tint's.
Color4 modulate(Color4 look, Color4 tint);

// The `source` part of a picture (y down) laid over a node's (0, 0)-(size), y up.
Transform pictureToNode(const Rect& source, Size size);

// UTF-8 code points, each as its bytes.
std::vector<std::string> utf8Characters(const std::string& text);

// Whether `source` is the whole of the look's picture, to half a pixel.
bool isWholePicture(const PictureInfo& look, const Rect& source);

// The label of a look drawn over `source` as `size`: the look's text, in a font sized to fit
// the look, in ink that reads on its fill, drawn over the look's size through `toNode` (from
// the node's own space). False when there is none: no text, or a slice of the picture (glyph
// sheets, progress bars), which the text would cut.
struct LookLabel {
    float fontSize = 0;
    Color4 ink;
    Transform toNode;
};
bool lookLabel(const PictureInfo& look, const Rect& source, Size size, Color4 tint, LookLabel& out);

// Characters of the labels' estimate (TextLabel) are this fraction of the font size apart.
constexpr float kCharacterPitch = 0.6f;

}  // namespace engine
