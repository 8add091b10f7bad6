/*
 * A release inside flips the state through setSelected(), which changes selected_ and the mark's
 * visibility together, and only then is the listener told. The box starts at the size of its
 * background picture, and a new size stretches both pictures.
 */
#include "engine/ui/check_box.h"

#include "engine/scene/picture_node.h"

namespace engine {

CheckBox::CheckBox(const std::string& background, const std::string& mark) : Widget(true) {
    setAnchorPoint({0.5f, 0.5f});
    background_ = PictureNode::create(background);
    mark_ = PictureNode::create(mark);
    addChild(background_);
    addChild(mark_);
    mark_->setVisible(false);
    setContentSize(background_->contentSize());
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    mark_->setVisible(selected);
}

void CheckBox::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitPicture(background_, size);
    // The mark keeps its own proportions and follows the background's stretch.
    mark_->setPosition(background_->position());
    mark_->setScaleX(background_->scaleX());
    mark_->setScaleY(background_->scaleY());
}

void CheckBox::pressEnded(const Touch&, bool inside) {
    if (!inside) return;
    setSelected(!selected_);
    if (!selectionListener_) return;
    // The copy is what runs, so a listener may replace or clear the box's listener without
    // destroying itself mid-call.
    SelectionListener listener = selectionListener_;
    listener(this, selected_);
}

}  // namespace engine
