/*
 * Fills the panel's content rectangle with its background colour, the alpha scaled by the given
 * opacity: 255 at 0.5 becomes 128.
 */
#include "engine/ui/panel.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

void Panel::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!solid_) return;
    Color4 color = background_;
    color.a = static_cast<uint8_t>(std::lround(color.a * opacity));
    renderer.fillRect(world, contentSize(), color);
}

}  // namespace engine
