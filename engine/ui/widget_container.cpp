/*
 * Routes one touch at a time to a widget in the tree and runs named layout animations on widgets
 * found by name. onTouchBegan picks the target through widgetAt and stores it in held_; later
 * phases go through forward, which ends the hold on anything but a move. playing_ maps each
 * animation name to its action, and the entry goes when the animation ends, is stopped or is
 * cleaned up.
 */
#include "engine/ui/widget_container.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/ui/layout_animation.h"
#include "engine/ui/layout_animator.h"

namespace engine {

namespace {

// Plain nodes cannot match but are searched through, so a widget below one is still found.
Widget* findIn(const Node* node, const std::string& name) {
    for (Node* child : node->children()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->name() == name) return widget;
        if (Widget* found = findIn(child, name)) return found;
    }
    return nullptr;
}

// Topmost first, as drawn: children from z-order 0 up, last first, then the node itself, then
// the children below it.
Widget* topmostAt(Node* node, Vec2 point) {
    // Hides the whole subtree, whereas a disabled widget only rules out itself: its children can
    // still be hit.
    if (!node->isVisible()) return nullptr;
    const auto& children = node->children();
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->zOrder() >= 0; ++it) {
        if (Widget* found = topmostAt(*it, point)) return found;
    }
    auto* self = dynamic_cast<Widget*>(node);
    if (self && self->isEnabled() && self->isTouchEnabled() && self->contains(point)) return self;
    // Carries on with the same iterator, so just the children below z-order 0 remain. This relies
    // on children being sorted by z-order.
    for (; it != children.rend(); ++it) {
        if (Widget* found = topmostAt(*it, point)) return found;
    }
    return nullptr;
}

bool visibleUpToRoot(const Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

WidgetContainer::WidgetContainer() {
    setTouchEnabled(true);
}

WidgetContainer::~WidgetContainer() {
    LayoutAnimator::shared().forget(this);
}

Widget* WidgetContainer::rootWidget() const {
    for (Node* child : children()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    return nullptr;
}

Widget* WidgetContainer::findWidget(const std::string& name) const {
    return findIn(this, name);
}

Widget* WidgetContainer::widgetAt(Vec2 worldPoint) const {
    // topmostAt looks at visibility from each child downwards, so the container and its ancestors
    // are checked here.
    if (!visibleUpToRoot(this)) return nullptr;
    const auto& children = this->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Widget* found = topmostAt(*it, worldPoint)) return found;
    }
    return nullptr;
}

void WidgetContainer::setLayout(const std::string& fileName,
                                std::shared_ptr<const LayoutDocument> document) {
    fileName_ = fileName;
    document_ = std::move(document);
    LayoutAnimator::shared().remember(this);
}

bool WidgetContainer::playAnimation(const std::string& name, std::function<void()> onEnd) {
    const AnimationPlan* animation = document_ ? document_->animation(name) : nullptr;
    if (!animation) {
        Log::write("layout %s: no animation \"%s\"", fileName_.c_str(), name.c_str());
        return false;
    }
    // Drops the earlier run first, so its end cannot erase the new run's entry.
    stopAnimation(name);
    std::vector<LayoutAnimationAction::Target> targets;
    for (const PropertyTrack& track : animation->tracks) {
        // A widget the game took out of the tree since the load is simply not animated.
        if (Widget* widget = findWidget(track.widget)) targets.push_back({widget, &track});
    }
    auto end = [this, name, onEnd = std::move(onEnd)] {
        playing_.erase(name);  // before the callback, which may play it again
        if (onEnd) onEnd();
    };
    playing_[name] =
        runAction(make<LayoutAnimationAction>(document_, *animation, std::move(targets), end));
    return true;
}

void WidgetContainer::stopAnimation(const std::string& name) {
    auto it = playing_.find(name);
    if (it == playing_.end()) return;
    // Holds the action, since erasing its entry may drop the last reference before stopAction.
    RefPtr<Action> action = it->second;
    playing_.erase(it);
    stopAction(action.get());
}

bool WidgetContainer::isAnimationPlaying(const std::string& name) const {
    auto it = playing_.find(name);
    // An entry alone is not proof: the action must still have this container as its target.
    return it != playing_.end() && it->second->target() == this;
}

// Walks up from the held widget, as it or any ancestor may have been detached while held_ keeps it
// alive.
Widget* WidgetContainer::heldWidget() const {
    for (const Node* n = held_.get(); n; n = n->parent()) {
        if (n == this) return held_.get();
    }
    return nullptr;
}

bool WidgetContainer::onTouchBegan(const Touch& touch) {
    if (held_) return false;
    Widget* widget = widgetAt(touch.location);
    if (!widget) return false;
    // Set before the widget hears of the touch, so that a handler taking the container off the
    // stage leaves onExit something to cancel.
    held_ = widget;
    heldTouch_ = touch;
    widget->receiveTouch(TouchPhase::Began, touch);
    return true;
}

void WidgetContainer::forward(TouchPhase phase, const Touch& touch) {
    if (!held_ || touch.id != heldTouch_.id) return;
    // Keeps the widget alive once held_ is cleared below.
    RefPtr<Widget> widget = held_;
    // Remembers the latest position, which onExit uses for its cancel.
    heldTouch_ = touch;
    if (!heldWidget()) phase = TouchPhase::Cancelled;  // taken out of the tree meanwhile
    // Let go before delivery: if the handler removes the container, onExit finds nothing held and
    // sends no second cancel.
    if (phase != TouchPhase::Moved) held_ = nullptr;
    widget->receiveTouch(phase, touch);
}

void WidgetContainer::onTouchMoved(const Touch& touch) {
    forward(TouchPhase::Moved, touch);
}
void WidgetContainer::onTouchEnded(const Touch& touch) {
    forward(TouchPhase::Ended, touch);
}
void WidgetContainer::onTouchCancelled(const Touch& touch) {
    forward(TouchPhase::Cancelled, touch);
}

void WidgetContainer::onExit() {
    // No more touches reach a container off the stage: let go of the pressed widget.
    if (held_) forward(TouchPhase::Cancelled, heldTouch_);
    Layer::onExit();
}

void WidgetContainer::cleanup() {
    Layer::cleanup();  // stops the animations without their end
    // The end callbacks that would erase these entries do not run, so they are cleared by hand.
    playing_.clear();
}

}  // namespace engine
