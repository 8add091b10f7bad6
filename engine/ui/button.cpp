/*
 * Builds both pictures and the title under one inner face, and turns the widget's press callbacks
 * into a single switch, highlight(). Began, moved, ended and cancelled all go through it, so the
 * picture shown, the face's scale and highlighted_ change together. A new size goes through
 * setContentSize(), which refits the pictures and recentres face and title.
 */
#include "engine/ui/button.h"

#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"

namespace engine {

Button::Button(const std::string& normal, const std::string& pressed) : Widget(true) {
    setAnchorPoint({0.5f, 0.5f});
    face_ = Node::create();
    face_->setAnchorPoint({0.5f, 0.5f});
    addChild(face_);
    normal_ = PictureNode::create(normal);
    pressed_ = PictureNode::create(pressed.empty() ? normal : pressed);
    face_->addChild(normal_);
    face_->addChild(pressed_);
    pressed_->setVisible(false);
    // Last, because the override reaches through face_ and both pictures; title_ is still null
    // here and is skipped.
    setContentSize(normal_->contentSize());
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    face_->setContentSize(size);
    face_->setPosition(size.width * 0.5f, size.height * 0.5f);
    fitPicture(normal_, size);
    fitPicture(pressed_, size);
    if (title_) title_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Button::setTitle(const std::string& text, const std::string& font, float fontSize,
                      Color3 color) {
    if (title_) {
        title_->removeFromParent();
        title_ = nullptr;
    }
    if (text.empty()) return;
    title_ = TextLabel::create(text, font, fontSize);
    title_->setColor(color);
    Size size = contentSize();
    title_->setPosition(size.width * 0.5f, size.height * 0.5f);
    face_->addChild(title_, 1);
}

void Button::highlight(bool on) {
    highlighted_ = on;
    normal_->setVisible(!on);
    pressed_->setVisible(on);
    // zoom_ is read at each call, so switching it off during a press shows at the next move or
    // release.
    face_->setScale(on && zoom_ ? kPressZoom : 1.0f);
}

void Button::pressBegan(const Touch&) {
    highlight(true);
}
void Button::pressMoved(const Touch& touch) {
    highlight(contains(touch.location));
}
void Button::pressEnded(const Touch&, bool) {
    highlight(false);
}
void Button::pressCancelled(const Touch&) {
    highlight(false);
}

}  // namespace engine
