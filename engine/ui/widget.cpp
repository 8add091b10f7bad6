/*
 * Decides whether a widget can take a touch and passes each phase first to the kind's press hook,
 * then to the listener. pressed_ links the phases: Began sets it, Ended or Cancelled clears it,
 * and without it later phases are dropped.
 */
#include "engine/ui/widget.h"

#include "engine/scene/picture_node.h"

namespace engine {

bool Widget::takesTouches() const {
    if (!enabled_ || !touchEnabled_) return false;
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::contains(Vec2 worldPoint) const {
    Size size = contentSize();
    // Testing in the widget's own space takes account of its place and scale.
    return Rect(0, 0, size.width, size.height).contains(convertToNodeSpace(worldPoint));
}

void Widget::receiveTouch(TouchPhase phase, const Touch& touch) {
    RefPtr<Widget> keep(this);  // the kind or the listener may remove the widget
    if (phase == TouchPhase::Began) {
        pressed_ = true;
        pressBegan(touch);
        tell(TouchPhase::Began);
        return;
    }
    if (!pressed_) return;
    switch (phase) {
        case TouchPhase::Moved:
            pressMoved(touch);
            tell(TouchPhase::Moved);
            break;
        case TouchPhase::Ended: {
            // Cleared before the hook and the listener, so isPressed() is already false when they
            // run.
            pressed_ = false;
            // Worked out before pressEnded, which may move or resize the widget. A release outside
            // still reaches the kind as pressEnded, though the listener hears Cancelled.
            bool inside = contains(touch.location);
            pressEnded(touch, inside);
            tell(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
            break;
        }
        case TouchPhase::Cancelled:
            pressed_ = false;
            pressCancelled(touch);
            tell(TouchPhase::Cancelled);
            break;
        case TouchPhase::Began:
            break;
    }
}

void Widget::tell(TouchPhase phase) {
    if (!listener_) return;
    TouchListener listener = listener_;  // the listener may replace itself
    listener(this, phase);
}

// A 50 by 20 picture in a 200 by 30 box is centred at (100, 15) with scales 4 and 1.5.
void Widget::fitPicture(PictureNode* picture, Size box) {
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(box.width * 0.5f, box.height * 0.5f);
    Size own = picture->contentSize();
    if (own.width > 0 && own.height > 0) {
        picture->setScaleX(box.width / own.width);
        picture->setScaleY(box.height / own.height);
    }
}

}  // namespace engine
