/*
 * Maps a finger's place along the bar to a whole percentage and lays out the parts to match. Touch
 * hooks all go through follow, which calls setPercent and then the listener; setPercent and
 * setContentSize both end in placeParts. A cancelled press has no hook here, so the percentage
 * reached stays.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/partial_picture.h"

namespace engine {

Slider::Slider(const std::string& bar, const std::string& progress, const std::string& thumb)
    : Widget(true) {
    setAnchorPoint({0.5f, 0.5f});
    bar_ = PictureNode::create(bar);
    addChild(bar_);
    if (!progress.empty()) {
        progress_ = PartialPicture::create(progress);
        addChild(progress_);
    }
    if (!thumb.empty()) {
        thumb_ = PictureNode::create(thumb);
        addChild(thumb_, 1);
    }
    setContentSize(bar_->contentSize());
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    placeParts();
}

void Slider::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitPicture(bar_, size);
    if (progress_) fitPicture(progress_, size);
    placeParts();
}

// Depends on both the size and the percentage, so a change of either must call it. The thumb is
// moved but never stretched.
void Slider::placeParts() {
    Size size = contentSize();
    if (progress_) progress_->setFraction(percent_ / 100.0f);
    if (thumb_) thumb_->setPosition(size.width * percent_ / 100.0f, size.height * 0.5f);
}

void Slider::follow(const Touch& touch) {
    float width = contentSize().width;
    if (!(width > 0)) return;
    float x = convertToNodeSpace(touch.location).x;
    if (!std::isfinite(x)) return;  // squashed to nothing by a zero scale
    // At x 151 on a width of 400 this gives 37.75, so 38; a finger beyond either end gives 0 or
    // 100.
    long wanted = std::lround(std::clamp(x / width, 0.0f, 1.0f) * 100.0f);
    if (wanted == percent_) return;
    setPercent(static_cast<int>(wanted));
    if (!percentListener_) return;
    // A copy, so the listener may replace itself while it runs.
    PercentListener listener = percentListener_;
    listener(this, percent_);
}

void Slider::pressBegan(const Touch& touch) {
    follow(touch);
}
void Slider::pressMoved(const Touch& touch) {
    follow(touch);
}
void Slider::pressEnded(const Touch& touch, bool) {
    follow(touch);
}

}  // namespace engine
