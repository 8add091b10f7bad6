#pragma once
// The dialog saying that no video is available, shown by the root scene (z-order 37) when the
// video loading overlay gave up. Its one button closes it through the delegate (tag 3005).

#include "engine/input/touch.h"
#include "game/shop/reward_dialog.h"

namespace engine {
class Widget;
}

namespace game {

class VideoLoadFailLayer : public RewardDialog {
public:
    static constexpr const char* kLayoutFile = "UI/VideoLoadFailUI_1.json";
    static constexpr int kCloseTag = 3005;
    static constexpr int kLayoutZOrder = 37;
    static constexpr int kTouchPriority = -1300;

    // Null when the layout cannot be loaded.
    static VideoLoadFailLayer* create();

    void setBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // The "Remove" animation has ended: tag 3005 goes to the delegate.
    void setOverCallBack();
    // The "Add" animation has ended: the button takes touches.
    void enterOkCallBack();
    void setAllWidgetTouchEable(bool enabled);

    void onEntryTransitionFinished() override;

private:
    bool init();

    engine::Widget* closeButton_ = nullptr;
};

}  // namespace game
