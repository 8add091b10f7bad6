#pragma once
// A renderer that draws the picture manifest's drawn looks (drawn_look.h) as its backend fills
// polygons: the look's outline cut to the source part, in its colour under the tint, and the
// look's label as text. Every backend draws looks this way.

#include <vector>

#include "engine/content/picture_cache.h"
#include "engine/render/renderer.h"

namespace engine {

class LookRenderer : public Renderer {
protected:
    // From node space to the backend's pixels.
    virtual Transform toPixels(const Transform& world) const = 0;
    // The polygon of node points, mapped by `toPixel`, filled; it is seen whole from the middle
    // of its corners (drawn_look.h).
    virtual void fillPolygon(const Transform& toPixel, const std::vector<Vec2>& nodePoints,
                             Color4 color) = 0;
    // The ellipse filling (0, 0)-(size), mapped by `toPixel`: a whole circle look. By default
    // the polygon of its outline; a backend that draws ellipses itself does it faster.
    virtual void fillEllipse(const Transform& toPixel, Size size, Color4 color);
    void drawLook(const Transform& world, const PictureInfo& look, const Rect& source, Size size,
                  Color4 tint);
};

}  // namespace engine
