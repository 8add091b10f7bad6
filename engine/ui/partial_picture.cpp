/*
 * Draws the left part of a picture without squeezing it.
 */
#include "engine/ui/partial_picture.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

void PartialPicture::setFraction(float fraction) {
    fraction_ = fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;  // NaN counts as empty
}

void PartialPicture::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!hasPicture() || fraction_ <= 0) return;
    Size size = contentSize();
    // The same cut goes to the source rectangle and the drawn size: a 200-wide picture at 0.25
    // shows its first 50 units, unscaled.
    Size shown(size.width * fraction_, size.height);
    renderer.drawPicture(world, picture(), Rect(0, 0, shown.width, shown.height), shown,
                         displayedColor(opacity));
}

}  // namespace engine
