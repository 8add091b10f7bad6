#include "engine/ui/partial_picture.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

namespace {

float clampFraction(float fraction) {
    return fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;  // NaN counts as empty
}

}  // namespace

void PartialPicture::setFraction(float fraction) {
    fraction_ = clampFraction(fraction);
}

void PartialPicture::setTopFraction(float fraction) {
    topFraction_ = clampFraction(fraction);
}

void PartialPicture::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!hasPicture() || fraction_ <= 0 || topFraction_ <= 0) return;
    Size size = contentSize();
    Size shown(size.width * fraction_, size.height * topFraction_);
    // The picture's rows run down from its top; the node's y runs up from its foot.
    const Transform toTop{1, 0, 0, 1, 0, size.height - shown.height};
    renderer.drawPicture(world.then(toTop), picture(), Rect(0, 0, shown.width, shown.height), shown,
                         displayedColor(opacity));
}

}  // namespace engine
