#pragma once
// What a backend draws with. Shapes are given in node space (from (0, 0) to `size`) together with
// the node-to-world transform in design points; the backend maps design points to its pixels.

#include <string>

#include "engine/base/geometry.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4 clear) = 0;
    virtual void fillRect(const Transform& world, Size size, Color4 color) = 0;
    // `picture` is a content path; the backend looks it up in the picture cache. `source` is the
    // part of the picture in its pixels (y down from its top-left corner), drawn over `size`.
    virtual void drawPicture(const Transform& world, const std::string& picture, const Rect& source,
                             Size size, Color4 tint) = 0;
    virtual void drawText(const Transform& world, const std::string& text, const std::string& font,
                          float fontSize, Size box, Color4 color) = 0;
    virtual void endFrame() = 0;
    // Until the matching popClip, only what falls inside `world` (design points, inside every
    // clip pushed before) is drawn. A backend that cannot clip may draw everything.
    virtual void pushClip(const Rect& world) { (void)world; }
    virtual void popClip() {}
};

}  // namespace engine
