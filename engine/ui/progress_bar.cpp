/*
 * Turns a whole percentage into the fraction its child picture draws, and stretches that picture
 * over the widget's box.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>

#include "engine/ui/partial_picture.h"

namespace engine {

ProgressBar::ProgressBar(const std::string& picture) : Widget(false) {
    setAnchorPoint({0.5f, 0.5f});
    bar_ = PartialPicture::create(picture);
    addChild(bar_);
    // Runs this class's override, which needs bar_ to exist already.
    setContentSize(bar_->contentSize());
}

void ProgressBar::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    bar_->setFraction(percent_ / 100.0f);
}

void ProgressBar::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitPicture(bar_, size);
}

}  // namespace engine
