#pragma once
// The base of every widget of a layout: a node (its name and tag are the node's) with an enabled
// flag, a touch-enabled flag and a touch listener. A widget container routes each touch to the
// topmost widget under the finger that takes touches; the widget's kind reacts first (a button
// shows its pressed look, a check box toggles), then the listener hears of it.

#include <functional>

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

class PictureNode;

class Widget : public Node {
public:
    // Began, then moved, then ended or cancelled. A touch that lifts outside the widget reaches
    // the listener as cancelled, so "ended" always means a release on the widget.
    using TouchListener = std::function<void(Widget* widget, TouchPhase phase)>;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchListener(TouchListener listener) { listener_ = std::move(listener); }

    // Enabled, touch-enabled, and visible together with every ancestor.
    bool takesTouches() const;
    // Whether the world point lies on the widget's content rectangle (edges included).
    bool contains(Vec2 worldPoint) const;
    // Between a began and its ended or cancelled.
    bool isPressed() const { return pressed_; }

    // Called by the container that holds the touch. Phases out of order are ignored.
    void receiveTouch(TouchPhase phase, const Touch& touch);

protected:
    explicit Widget(bool touchEnabled) : touchEnabled_(touchEnabled) {}

    // What the kind does with a touch, before the listener is told.
    virtual void pressBegan(const Touch& touch) {}
    virtual void pressMoved(const Touch& touch) {}
    virtual void pressEnded(const Touch& touch, bool inside) {}
    virtual void pressCancelled(const Touch& touch) {}

    // Centres the picture on a box and stretches it to fill it (a picture of no size stays as is).
    static void fitPicture(PictureNode* picture, Size box);

private:
    void tell(TouchPhase phase);

    bool enabled_ = true;
    bool touchEnabled_;
    bool pressed_ = false;
    TouchListener listener_;
};

}  // namespace engine
