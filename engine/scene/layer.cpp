#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::shared().visibleSize());
}

Layer::~Layer() {
    if (!Director::exists()) return;
    Director::shared().touchDispatcher().remove(this);
    Director::shared().keyDispatcher().remove(this);
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    syncTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    auto& touches = Director::shared().touchDispatcher();
    if (touches.contains(this)) touches.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    auto& touches = Director::shared().touchDispatcher();
    if (touches.contains(this)) {
        touches.remove(this);
        syncTouchRegistration();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    syncKeyRegistration();
}

void Layer::syncTouchRegistration() {
    auto& touches = Director::shared().touchDispatcher();
    if (touchEnabled_ && isRunning()) {
        touches.add(this, touchPriority_, swallowsTouches_, this);
    } else {
        touches.remove(this);
    }
}

void Layer::syncKeyRegistration() {
    auto& keys = Director::shared().keyDispatcher();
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
    Node::onExit();
    syncTouchRegistration();
    syncKeyRegistration();
}

ColorLayer::ColorLayer(Color4 color) : ColorLayer(color, Director::shared().visibleSize()) {}

ColorLayer::ColorLayer(Color4 color, Size size) {
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, float opacity) {
    renderer.fillRect(world, contentSize(), displayedColor(opacity));
}

}  // namespace engine
