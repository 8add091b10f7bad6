#include "engine/ui/panel.h"

#include "engine/render/renderer.h"

namespace engine {

void Panel::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!solid_) return;
    Color4 color = background_;
    color.a = static_cast<uint8_t>(color.a * opacity + 0.5f);
    renderer.fillRect(world, contentSize(), color);
}

}  // namespace engine
