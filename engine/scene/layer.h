#pragma once
// A layer is a node that can take touches and the back and menu keys. Its content size is the
// visible size. Touch and key handlers are registered while the layer is running and enabled.

#include "engine/input/key_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node, public TouchHandler, public KeyHandler {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower numbers are asked first. Changing it while registered takes effect at once.
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool onTouchBegan(const Touch& touch) override { return false; }

    void onEnter() override;
    void onExit() override;

private:
    void syncTouchRegistration();
    void syncKeyRegistration();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 color) { return make<ColorLayer>(color); }
    static ColorLayer* create(Color4 color, Size size) { return make<ColorLayer>(color, size); }
    explicit ColorLayer(Color4 color);
    ColorLayer(Color4 color, Size size);

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
};

}  // namespace engine
