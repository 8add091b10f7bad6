/*
 * Keeps one child picture stretched over the widget's box, refitting it at each size change.
 */
#include "engine/ui/picture_widget.h"

#include "engine/scene/picture_node.h"

namespace engine {

PictureWidget::PictureWidget(const std::string& picture) : Widget(false) {
    setAnchorPoint({0.5f, 0.5f});
    picture_ = PictureNode::create(picture);
    addChild(picture_);
    setContentSize(picture_->contentSize());
}

void PictureWidget::setPicture(const std::string& picture) {
    picture_->setPicture(picture);
    // fitPicture leaves the scale alone for a picture of no size, so the old stretch must be
    // cleared here.
    picture_->setScale(1);
    setContentSize(picture_->contentSize());
}

const std::string& PictureWidget::picture() const {
    return picture_->picture();
}

void PictureWidget::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitPicture(picture_, size);
}

}  // namespace engine
