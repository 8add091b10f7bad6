#pragma once
// Tells the player, once per run, that the progress is not reaching the disk (a read-only or
// full data folder): a banner across the top of the screen for a few seconds, over whatever
// scene runs meanwhile. The settings store has logged the reason; the banner only says what it
// means for the player.

#include <string>

namespace engine {
class Node;
}

namespace desktop {

class SaveNotice {
public:
    static constexpr int kShownFrames = 360;  // six seconds
    static constexpr int kZOrder = 100000;    // above every layer of the game

    SaveNotice() = default;
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // Between two frames: shows the banner the first time saving fails, keeps it on the running
    // scene and takes it away once its time is up.
    void betweenFrames();
    bool showing() const { return banner_ != nullptr; }

private:
    engine::Node* makeBanner() const;
    void takeAway();

    bool shown_ = false;
    int framesLeft_ = 0;
    engine::Node* banner_ = nullptr;  // retained while shown
};

}  // namespace desktop
