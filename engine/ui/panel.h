#pragma once
// A panel groups widgets. Its background is nothing or one solid colour over its content size.

#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
public:
    static Panel* create() { return make<Panel>(); }
    Panel() : Widget(false) {}

    // Solid when set; the background's own opacity multiplies with the panel's.
    void setBackground(Color4 color) {
        background_ = color;
        solid_ = true;
    }
    // Back to no background.
    void removeBackground() { solid_ = false; }
    bool hasBackground() const { return solid_; }
    Color4 background() const { return background_; }

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    bool solid_ = false;
    Color4 background_;
};

}  // namespace engine
