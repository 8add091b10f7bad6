#pragma once
// The overlay shown while the host gets a rewarded video ready (the root scene opens it at
// z-order 36 for the video button, tag 3001). It asks the host every 0.2 s; once a video is
// ready the overlay leaves and the video plays. After 50 unanswered asks (10 s) it leaves and
// has the root scene show the failure dialog (video_load_fail_layer.h).

#include "game/shop/reward_dialog.h"

namespace game {

class VideoLoadLayer : public RewardDialog {
public:
    static constexpr const char* kLayoutFile = "UI/VideoLoadUI_1.json";
    static constexpr const char* kArmatureFile = "UI/load/load.ExportJson";
    static constexpr const char* kArmature = "load";
    static constexpr int kLayoutZOrder = 36;
    static constexpr int kSpinnerTag = 3004;
    static constexpr int kSpinnerZOrder = 37;
    static constexpr float kPollInterval = 0.2f;
    static constexpr int kMaxPolls = 50;
    static constexpr int kTouchPriority = -1290;

    // The overlay waits even without its layout: then it only leaves without animation.
    static VideoLoadLayer* create();

    // One ask of the host, every 0.2 s until a video is ready or the asks run out.
    void callVideo(float delay);
    // The "Remove" animation has ended: the video plays, or the root scene shows the failure
    // dialog; the overlay leaves.
    void setOverCallBack();

    int getLoadNum() const { return loadNum_; }
    void setLoadNum(int polls) { loadNum_ = polls; }
    bool isVideoReady() const { return videoReady_; }
    bool isClosing() const { return busy_; }

    void onEntryTransitionFinished() override;
    void onExit() override;

private:
    bool init();
    void finishWaiting();

    int loadNum_ = 0;
    bool videoReady_ = false;
};

}  // namespace game
