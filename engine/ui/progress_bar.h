#pragma once
// A progress bar: its picture shown from the left edge up to a percentage of its width.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class PartialPicture;

class ProgressBar : public Widget {
public:
    static ProgressBar* create(const std::string& picture) { return make<ProgressBar>(picture); }
    explicit ProgressBar(const std::string& picture);

    // Clamped to 0..100.
    void setPercent(int percent);
    int percent() const { return percent_; }

    void setContentSize(Size size) override;

private:
    PartialPicture* bar_;
    int percent_ = 100;
};

}  // namespace engine
