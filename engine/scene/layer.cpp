/*
 * Keeps a node's entries in the stage's touch and key dispatchers in step with its state. Setters
 * store the wish, and the two sync methods compare it with whether the node is running, then add
 * or remove the entry. They run again on enter and exit, so a layer can be configured before it is
 * in a scene. The colour layer only adds a filled rectangle to this.
 */
#include "engine/scene/layer.h"

#include "engine/input/key_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/stage.h"

namespace engine {

Layer::Layer() {
    setContentSize(Stage::shared().visibleSize());
}

Layer::~Layer() {
    // A layer can outlive the stage, and then there are no dispatchers left to leave.
    if (!Stage::exists()) return;
    Stage::shared().touchDispatcher().remove(this);
    Stage::shared().keyDispatcher().remove(this);
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    syncTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    auto& touches = Stage::shared().touchDispatcher();
    if (touches.contains(this)) touches.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    auto& touches = Stage::shared().touchDispatcher();
    if (touches.contains(this)) {
        // The flag is handed over only on registration, so the layer is taken out and added again.
        // An unregistered layer just stores it for later.
        touches.remove(this);
        syncTouchRegistration();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    syncKeyRegistration();
}

void Layer::syncTouchRegistration() {
    auto& touches = Stage::shared().touchDispatcher();
    if (touchEnabled_ && isRunning()) {
        touches.add(this, touchPriority_, swallowsTouches_, this);
    } else {
        touches.remove(this);
    }
}

void Layer::syncKeyRegistration() {
    auto& keys = Stage::shared().keyDispatcher();
    if (keypadEnabled_ && isRunning()) {
        keys.add(this, this);
    } else {
        keys.remove(this);
    }
}

void Layer::onEnter() {
    Node::onEnter();
    syncTouchRegistration();
    syncKeyRegistration();
}

void Layer::onExit() {
    // This must come first: it clears the running state, which is what makes the syncs below
    // remove the entries.
    Node::onExit();
    syncTouchRegistration();
    syncKeyRegistration();
}

ColorLayer::ColorLayer(Color4 color) : ColorLayer(color, Stage::shared().visibleSize()) {}

ColorLayer::ColorLayer(Color4 color, Size size) {
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity, so it multiplies with that of the ancestors when drawn.
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, float opacity) {
    renderer.fillRect(world, contentSize(), displayedColor(opacity));
}

}  // namespace engine
