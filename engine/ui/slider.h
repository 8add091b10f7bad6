#pragma once
// A slider: a bar, the filled part of it up to the percentage, and a thumb at that point. A touch
// on it sets the percentage from the finger's place along its width (0 at the left edge, 100 at
// the right, rounded to the nearest whole percent) and keeps following the finger until it
// lifts, wherever it goes. Each change made by the finger tells the percent listener; setting the
// percentage from code tells nobody.

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

class PartialPicture;

class Slider : public Widget {
public:
    using PercentListener = std::function<void(Slider* slider, int percent)>;

    // Empty progress or thumb pictures leave those parts out.
    static Slider* create(const std::string& bar, const std::string& progress,
                          const std::string& thumb) {
        return make<Slider>(bar, progress, thumb);
    }
    Slider(const std::string& bar, const std::string& progress, const std::string& thumb);

    // Clamped to 0..100.
    void setPercent(int percent);
    int percent() const { return percent_; }
    void setPercentListener(PercentListener listener) { percentListener_ = std::move(listener); }

    void setContentSize(Size size) override;

protected:
    void pressBegan(const Touch& touch) override;
    void pressMoved(const Touch& touch) override;
    void pressEnded(const Touch& touch, bool inside) override;

private:
    void follow(const Touch& touch);
    void placeParts();

    PictureNode* bar_;
    PartialPicture* progress_ = nullptr;
    PictureNode* thumb_ = nullptr;
    int percent_ = 0;
    PercentListener percentListener_;
};

}  // namespace engine
