/*
 * Draws a look as a filled outline with its label on top, taking the geometry from drawn_look.h
 * and leaving the pixels to the backend's virtual methods.
 */
#include "engine/render/look_renderer.h"

#include "engine/render/drawn_look.h"

namespace engine {

void LookRenderer::drawLook(const Transform& world, const PictureInfo& look, const Rect& source,
                            Size size, Color4 tint) {
    // Written as a negation so that NaN is turned away too; the transforms below divide by both
    // sizes.
    if (!(source.size.width > 0) || !(source.size.height > 0)) return;
    const Transform toPixel = toPixels(world).then(pictureToNode(source, size));
    const Color4 color = modulate(look.color, tint);
    // A slice of a circle has to go through the clipped polygon instead.
    if (look.shape == PictureShape::Circle && isWholePicture(look, source)) {
        fillEllipse(toPixel, look.size, color);
    } else {
        fillPolygon(toPixel, clipToRect(lookOutline(look, look.size), source), color);
    }
    LookLabel label;
    if (!lookLabel(look, source, size, tint, label)) return;
    drawText(world.then(label.toNode), look.text, {}, label.fontSize, look.size, label.ink);
}

void LookRenderer::fillEllipse(const Transform& toPixel, Size size, Color4 color) {
    PictureInfo circle;
    circle.shape = PictureShape::Circle;
    fillPolygon(toPixel, lookOutline(circle, size), color);
}

}  // namespace engine
