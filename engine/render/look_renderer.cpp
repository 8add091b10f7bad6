#include "engine/render/look_renderer.h"

#include "engine/render/drawn_look.h"

namespace engine {

void LookRenderer::drawLook(const Transform& world, const PictureInfo& look, const Rect& source,
                            Size size, Color4 tint) {
    if (!(source.size.width > 0) || !(source.size.height > 0)) return;
    fillPolygon(toPixels(world).then(pictureToNode(source, size)),
                clipToRect(lookOutline(look.shape, look.size), source), modulate(look.color, tint));
    LookLabel label;
    if (!lookLabel(look, source, size, tint, label)) return;
    drawText(world.then(label.toNode), look.text, {}, label.fontSize, look.size, label.ink);
}

}  // namespace engine
