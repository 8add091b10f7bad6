#pragma once
// The coin shop: five coin packs for real money. A pack button hands the pack's product id to
// the host's purchase flow and the shop closes at once, without waiting for the answer; when
// the host reports the purchase the global game state credits the coins (GlobalData::ShopSuccess)
// and posts the pack's message again, without object.
//
// Closing posts "shop_close_msg" (close button) or the pack's message ("shop_099_msg" and so
// on), with the shop itself as the marker object that tells the receivers the shop has closed.
// The root scene opens the shop with itself as delegate and is told `ui_tag::kShopClosed`; the
// other openers (the skill purchase dialog, the offer of more shots) add it and leave the
// removal to the shop.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/shop/store_dialog.h"

namespace engine {
class Panel;
class Widget;
}  // namespace engine

namespace game {

class UiDelegate;

class ShopGame : public StoreDialog {
public:
    static constexpr const char* kLayoutFile = "UI/Buy_UI.ExportJson";
    static constexpr const char* kCloseMessage = "shop_close_msg";
    static constexpr int kTagClose = 2041;      // "buy_btn_close"
    static constexpr int kTagFirstPack = 2042;  // to 2046: the packs in shop order
    static constexpr int kZLayout = 23;
    static constexpr int kTouchPriority = -1280;
    // The pack buttons in shop order; pack k sells the k-th of kCoinPacks (coin_packs.h).
    static constexpr const char* kPackButtons[] = {"btn_buy_0.99", "btn_buy_4.99", "btn_buy_9.99",
                                                   "btn_buy_19.99", "btn_buy_49.99"};

    // Plays "target" and builds the dialog; none when its layout cannot be loaded.
    static ShopGame* create();
    bool init();
    // Told `ui_tag::kShopClosed` when the shop has closed, instead of the shop removing itself.
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }

    void shopBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // The end of "Remove": the close message, then the shop goes.
    void shopOverCallBack();
    // The end of "Add": every button takes touches; "on" plays.
    void enterOkCallBack();
    // Opened over the skill purchase dialog (GlobalData::getOpa), the pack panel drops its
    // background colour.
    void refreshShow();
    void setPackPanelClear(bool clear);
    void setAllWidgetTouchEable(bool enabled);

    void onEntryTransitionFinished() override;

    // The button of tag 2041 to 2046; null when the layout lacks it.
    engine::Widget* getButton(int tag) const;
    int getPendingTag() const { return pendingTag_; }

private:
    engine::Panel* packPanel_ = nullptr;  // "Panel_buy"
    engine::Widget* buttons_[6] = {};     // by tag from 2041
    UiDelegate* delegate_ = nullptr;
    int pendingTag_ = -1;
};

}  // namespace game
