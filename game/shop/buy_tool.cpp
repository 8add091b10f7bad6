/*
 * Sells one skill in three offers and steps aside for the coin shop. `init` binds the layout's
 * widgets and gives each button a tag; touches then arrive in `buyBtCallback`, which closes the
 * dialog, opens the shop or tries `sureBuy`. Showing and hiding run through notifications, to
 * which the dialog listens between `onEnter` and `onExit`, including the one it posts itself when
 * the shop opens. `busy_` and `bought_` keep a closing dialog from acting on further touches, and
 * `pendingTag_` carries the last button to the end of the closing animation.
 */
#include "game/shop/buy_tool.h"
#include "game/platform/press_feedback.h"

#include <string>

#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/widget_container.h"
#include "game/data/ui_config.h"
#include "game/hud/hud_dialogs.h"
#include "game/platform/sound_control.h"
#include "game/shop/shop_game.h"
#include "game/state/coin_packs.h"
#include "game/state/global_data.h"

namespace game {

namespace {

// The three arrays run in parallel: index 0 to 2 is offer 1 to 3. The numbers inside the widget
// names play no part; quantity and price come from the configuration.
constexpr const char* kOfferButtons[] = {"btn_buy_1", "btn_buy_3", "btn_buy_9"};
constexpr const char* kOfferPictures[] = {"item_a", "item_b", "item_c"};
constexpr const char* kPriceLabels[] = {"AtlasLabel_1", "AtlasLabel_3", "AtlasLabel_9"};

// A missing widget is logged but does not stop the dialog from opening, so every use of the result
// has to allow for null.
template <class T>
T* required(engine::WidgetContainer* layout, const char* name) {
    T* widget = layout->find<T>(name);
    if (!widget) engine::Log::write("skill purchase: the layout has no %s", name);
    return widget;
}

}  // namespace

BuyTool* BuyTool::create() {
    BuyTool* dialog = engine::make<BuyTool>();
    return dialog->init() ? dialog : nullptr;
}

void BuyTool::useAsSkillPurchase() {
    setHudDialogFactory(HudDialog::SkillPurchase,
                        [](GameshooterLayer*) -> engine::Node* { return create(); });
}

bool BuyTool::init() {
    SoundControl::sharedSoundControl()->playEffect("target", false);
    addLayout(kLayoutFile, kZLayout, kTouchPriority, "skill purchase");
    // Only a missing layout makes `create` return null.
    if (!layout_) return false;
    root_ = layout_->rootWidget();

    auto listen = [this](engine::Widget* button, int tag) {
        if (!button) return;
        button->setTag(tag);
        button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            buyBtCallback(sender, phase);
        });
    };
    closeButton_ = required<engine::Widget>(layout_, "item_btn_close");
    listen(closeButton_, kTagClose);
    listen(required<engine::Widget>(layout_, "btn_coins"), kTagCoins);
    for (int i = 0; i < 3; ++i) {
        offerButtons_[i] = required<engine::Widget>(layout_, kOfferButtons[i]);
        // Tags 20012 to 20014 stand for offers 1 to 3, and `buyBtCallback` reverses this: 20013 -
        // 20012 + 1 is offer 2.
        listen(offerButtons_[i], kTagFirstOffer + i);
        offerPictures_[i] = required<engine::PictureWidget>(layout_, kOfferPictures[i]);
        priceLabels_[i] = required<engine::DigitLabelWidget>(layout_, kPriceLabels[i]);
    }
    // Looked up without `required` because a layout may lack these two labels, which is not worth
    // a log line.
    coinsLabel_ = layout_->find<engine::DigitLabelWidget>("AtlasLabel_coins");
    description_ = layout_->find<engine::TextLabelWidget>("item_text");

    refreshShow();
    // Close and offer buttons stay dead until the entrance animation ends and `enterOkCallBack`
    // turns them on.
    setAllWidgetTouchEable(false);
    return true;
}

void BuyTool::onEnter() {
    StoreDialog::onEnter();
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, kShopOpensMessage,
                       [this](engine::Ref* sender) { setLayerHade(sender); });
    auto show = [this](engine::Ref* sender) { setLayerShow(sender); };
    center.addObserver(this, ShopGame::kCloseMessage, show);
    // A credited pack brings the panel back just as closing the shop does, so the new coin total
    // shows.
    for (const CoinPack& pack : kCoinPacks) center.addObserver(this, pack.notification, show);
}

void BuyTool::onEntryTransitionFinished() {
    StoreDialog::onEntryTransitionFinished();
    // The first showing takes the same path as a return from the shop: refresh, entrance
    // animation, then touches on.
    setLayerShow(nullptr);
}

void BuyTool::onExit() {
    // The observers capture `this`, so they must be gone before the dialog can be destroyed.
    engine::NotificationCenter::shared().removeAllObservers(this);
    StoreDialog::onExit();
}

const SKILLIT* BuyTool::offer(int number) const {
    const std::vector<SKILLITEMS>& skills = UiConfig::getInstance()->skillitems;
    // Both indexes are checked before use, since the skill type comes from global state and may
    // not fit the configuration. The pointer returned leads into the configuration's own vector
    // and is not the caller's to free.
    if (skillType_ < 0 || skillType_ >= static_cast<int>(skills.size()) || number < 1 ||
        number > 3) {
        engine::Log::write("skill purchase: the configuration has no offer %d of skill type %d",
                           number, skillType_);
        return nullptr;
    }
    return &skills[skillType_].param[number - 1];
}

void BuyTool::refreshShow() {
    GlobalData* global = GlobalData::sharedGlobalData();
    // Read before the loop because `offer` looks up `skillType_`.
    skillType_ = global->getBuySkillType();
    for (int i = 0; i < 3; ++i) {
        const SKILLIT* item = offer(i + 1);
        // A skill type without a configuration fails for all three offers, so stopping at the
        // first avoids logging it three times.
        if (!item) break;
        if (offerPictures_[i]) {
            offerPictures_[i]->setPicture(item->picpath);
            offerPictures_[i]->setScale(item->scal);
        }
        if (priceLabels_[i]) priceLabels_[i]->setText(item->goldstr);
    }
    for (engine::Widget* button : offerButtons_) {
        if (button) button->setEnabled(true);
    }
    if (coinsLabel_) coinsLabel_->setText(std::to_string(global->GetUserGold()));
    if (description_) {
        // The last entry of the skill type wins.
        for (const BUYNOTICE& notice : UiConfig::getInstance()->buy_notice) {
            if (notice.skillth != skillType_) continue;
            description_->setText(notice.noticestr);
            description_->setFontSize(static_cast<float>(notice.fontsize));
        }
    }
}

void BuyTool::setAllWidgetTouchEable(bool enabled) {
    // The coins button works while the dialog opens.
    if (closeButton_) closeButton_->setTouchEnabled(enabled);
    for (int i = 0; i < 3; ++i) {
        if (offerButtons_[i]) offerButtons_[i]->setTouchEnabled(enabled);
        if (offerPictures_[i]) offerPictures_[i]->setTouchEnabled(enabled);
    }
}

void BuyTool::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void BuyTool::buyBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    // Closing, nothing more is bought or closed again.
    if (bought_ || busy_) return;
    // Runs for every phase, so the button shrinks on touch down and recovers on a cancel, although
    // only a release acts.
    scaleAction(phase, sender);
    if (phase != engine::TouchPhase::Ended) return;
    pendingTag_ = sender->tag();
    if (pendingTag_ == kTagCoins) {
        openShop(kZShopFromCoins);
    } else if (pendingTag_ == kTagClose) {
        SoundControl::sharedSoundControl()->playEffect("btn", false);
        close();
    } else if (sureBuy(pendingTag_ - kTagFirstOffer + 1)) {
        // Reached only after a purchase; when `sureBuy` returns false the dialog stays open for
        // another choice.
        close();
    }
}

void BuyTool::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kQuickPressTime);
    // `ShowPress` leaves a release alone, so the button is brought back to full size here.
    if (phase == engine::TouchPhase::Ended) PressScale(widget, 1.0f, kQuickPressTime);
}

bool BuyTool::sureBuy(int number) {
    const SKILLIT* item = offer(number);
    if (!item) return false;
    GlobalData* global = GlobalData::sharedGlobalData();
    const int coins = global->GetUserGold();
    // Exact coins are enough: a price of 100 with 100 coins buys and leaves 0.
    if (coins < item->goldnumber) {
        openShop(kZShopFromOffer);
        return false;
    }
    // From here `buyBtCallback` ignores touches, so a second tap during the closing animation
    // cannot charge again.
    bought_ = true;
    SoundControl::sharedSoundControl()->playEffect("buy", false);
    global->SetXXSkillNum(skillType_, item->beishunumber);
    global->SetUserGold(coins - item->goldnumber);
    return true;
}

void BuyTool::openShop(int zOrder) {
    GlobalData::sharedGlobalData()->setOpa(true);
    ShopGame* shop = ShopGame::create();
    if (!shop) {
        // The panel stays: hidden, nothing would bring it back.
        engine::Log::write("skill purchase: no coin shop to open");
        return;
    }
    // This dialog observes the message too, and `setLayerHade` answers it by sending the panel
    // away. It is posted only once a shop exists.
    engine::NotificationCenter::shared().post(kShopOpensMessage);
    addChild(shop, zOrder);
}

void BuyTool::close() {
    playLeave([this] { buyOverCallBack(); });
}

void BuyTool::buyOverCallBack() {
    engine::RefPtr<BuyTool> keep(this);  // the opener may drop the dialog on the message
    // Tags 20011 to 20014 announce the closing. The initial 2023 and the coins button's 1982 fall
    // outside, so neither posts the message.
    if (pendingTag_ >= kTagClose && pendingTag_ < kTagFirstOffer + 3) {
        engine::NotificationCenter::shared().post(kClosedMessage);
    }
    removeFromParent();
}

void BuyTool::setLayerHade(engine::Ref* /*sender*/) {
    // `Leave::ForNow` marks a departure that `setLayerShow` may undo, unlike the final one in
    // `close`.
    playLeave([this] { shopCreateCallBack(); }, Leave::ForNow);
}

void BuyTool::shopCreateCallBack() {
    // Only the layout's root is hidden. The shop is a child of the dialog itself, so hiding the
    // whole dialog would hide the shop with it.
    if (root_) root_->setVisible(false);
    refreshShow();
}

void BuyTool::setLayerShow(engine::Ref* /*sender*/) {
    // A closing dialog goes on closing; a shop that closed at once must not leave the hiding to
    // end after the showing (playEnter stops it).
    if (busy_) return;
    if (root_) root_->setVisible(true);
    refreshShow();
    playEnter([this] { enterOkCallBack(); });
}

}  // namespace game
