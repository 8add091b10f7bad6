#pragma once
// The free-coins dialog (the layer's tag 35), opened by the root scene from the level map: a
// button that plays a rewarded video and one that opens the offer wall, each enabled only while
// the host has one, and a close button. The host's reward comes back later, through the coin
// celebration (coins_reward_layer.h), which refreshes this dialog.
//
// Every open free-coins dialog, and the title screen, observe "free_coins_close_msg": closing
// one closes them all.

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "game/shop/reward_dialog.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace game {

class FreeCoinsLayer : public RewardDialog {
public:
    static constexpr const char* kLayoutFile = "UI/FreeCoins_UI.ExportJson";
    static constexpr const char* kCloseMessage = "free_coins_close_msg";
    static constexpr int kLayerTag = 35;
    static constexpr int kVideoTag = 3001;
    static constexpr int kOfferTag = 3002;
    static constexpr int kCloseTag = 3003;
    static constexpr int kLayoutZOrder = 35;
    static constexpr int kTouchPriority = -1280;

    // Null when the layout cannot be loaded.
    static FreeCoinsLayer* create();

    // The video button while the host has a video ready, the offer button while it has an
    // offer wall.
    void refreshShow();

    void freeCoinsLayerBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // A released button, once its feedback has ended.
    void normalCallback(engine::Node* node, int tag);
    // The "Remove" animation has ended: every free-coins dialog closes, this one through the
    // delegate (tag 3003).
    void setOverCallBack();
    // The "Add" animation has ended: the video and close buttons take touches.
    void enterOkCallBack();
    // "free_coins_close_msg": the dialog leaves.
    void closelayer(engine::Ref* object);
    void setAllWidgetTouchEable(bool enabled);

    void onEnter() override;
    void onEntryTransitionFinished() override;
    void onExit() override;

private:
    bool init();

    engine::Widget* videoButton_ = nullptr;
    engine::Widget* offerButton_ = nullptr;
    engine::Widget* closeButton_ = nullptr;
};

}  // namespace game
