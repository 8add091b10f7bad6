#pragma once
// The skill purchase dialog: one skill (the global game state's skill type to buy, set by the
// opener) in three offers of the configuration's `skillitems`, each a quantity for a price in
// coins. A purchase sets the skill's count to the quantity bought: it replaces what the player
// held, it does not add to it. When the coins do not cover an offer, or on the coins button, the
// coin shop opens over the dialog, whose panel hides ("create_shop_layer") until the shop
// closes or a pack is credited (any of the six shop messages), then shows again refreshed.
// Closing (the close button or a purchase) posts "buy_xn_nnn_msg" for the opener.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/shop/store_dialog.h"

namespace engine {
class DigitLabelWidget;
class PictureWidget;
class Ref;
class TextLabelWidget;
class Widget;
}  // namespace engine

namespace game {

struct SKILLIT;

class BuyTool : public StoreDialog {
public:
    static constexpr const char* kLayoutFile = "UI/Item_UI.ExportJson";
    static constexpr const char* kClosedMessage = "buy_xn_nnn_msg";
    static constexpr const char* kShopOpensMessage = "create_shop_layer";
    static constexpr int kTagClose = 20011;       // "item_btn_close"
    static constexpr int kTagFirstOffer = 20012;  // to 20014: "btn_buy_1", "btn_buy_3", "btn_buy_9"
    static constexpr int kTagCoins = 1982;        // "btn_coins": the coin shop
    static constexpr int kZLayout = 20;
    // Ahead of the HUD's buttons, behind the coin shop opened over it.
    static constexpr int kTouchPriority = -1270;
    // The coin shop over the dialog: from the coins button, and when an offer costs too much.
    static constexpr int kZShopFromCoins = 10000;
    static constexpr int kZShopFromOffer = 23;

    // Plays "target" and builds the dialog; none when its layout cannot be loaded.
    static BuyTool* create();
    bool init();
    // The HUD makes its skill purchase dialog with `create` from now on.
    static void useAsSkillPurchase();

    void buyBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // Offer 1 to 3: true when bought; false when the coins fell short and the coin shop opened
    // instead (nothing taken).
    bool sureBuy(int offer);
    // The offers, coins and description of the current skill type.
    void refreshShow();
    // A shop message: the panel shows again, refreshed, and "Add" plays.
    void setLayerShow(engine::Ref* sender);
    // "create_shop_layer": "Remove" plays and the panel hides (shopCreateCallBack).
    void setLayerHade(engine::Ref* sender);
    void shopCreateCallBack();
    // The end of the closing "Remove": "buy_xn_nnn_msg", then the dialog goes.
    void buyOverCallBack();
    // The end of "Add": every widget takes touches.
    void enterOkCallBack();
    void setAllWidgetTouchEable(bool enabled);

    void onEnter() override;
    void onEntryTransitionFinished() override;
    void onExit() override;

    int getSkillType() const { return skillType_; }
    bool getBought() const { return bought_; }

private:
    // Offer 1 to 3 of the current skill type; null (logged) when the configuration lacks it.
    const SKILLIT* offer(int number) const;
    // The coin shop at `zOrder` over the dialog, the dialog hiding meanwhile.
    void openShop(int zOrder);
    void close();

    engine::Widget* root_ = nullptr;
    engine::Widget* closeButton_ = nullptr;
    engine::Widget* offerButtons_[3] = {};
    engine::PictureWidget* offerPictures_[3] = {};
    engine::DigitLabelWidget* priceLabels_[3] = {};
    engine::DigitLabelWidget* coinsLabel_ = nullptr;  // optional
    engine::TextLabelWidget* description_ = nullptr;  // optional
    int pendingTag_ = 2023;
    int skillType_ = 0;
    bool bought_ = false;
};

}  // namespace game
