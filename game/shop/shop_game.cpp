/*
 * Builds the coin shop from its layout and turns one released button into one outcome. `init`
 * gives the buttons consecutive tags, and `shopBtCallback` keeps the chosen tag in `pendingTag_`,
 * starts the leaving animation and hands a pack's product id to the host. When the animation ends,
 * `shopOverCallBack` reads the same tag to pick the message and then has the shop removed. Tag,
 * button slot and pack index are all derived from each other, so their order must stay the same.
 */
#include "game/shop/shop_game.h"
#include "game/platform/press_feedback.h"

#include <iterator>

#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget_container.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"
#include "game/state/coin_packs.h"
#include "game/state/global_data.h"

namespace game {

namespace {

// A button name and its pack share one index, so a pack added to only one of the lists stops the
// build.
static_assert(std::size(ShopGame::kPackButtons) == std::size(kCoinPacks));
static_assert(ShopGame::kTagClose == ui_tag::kShopClosed);

// The close button and five packs give 6, which is also the fixed size of `buttons_`; another pack
// needs that array enlarged too.
constexpr int kButtonCount = 1 + static_cast<int>(std::size(kCoinPacks));

}  // namespace

ShopGame* ShopGame::create() {
    ShopGame* shop = engine::make<ShopGame>();
    return shop->init() ? shop : nullptr;
}

bool ShopGame::init() {
    SoundControl::sharedSoundControl()->playEffect("target", false);
    addLayout(kLayoutFile, kZLayout, kTouchPriority, "coin shop");
    if (!layout_) return false;

    packPanel_ = layout_->find<engine::Panel>("Panel_buy");
    if (!packPanel_) engine::Log::write("coin shop: the layout has no panel Panel_buy");
    for (int i = 0; i < kButtonCount; ++i) {
        const char* name = i == 0 ? "buy_btn_close" : kPackButtons[i - 1];
        auto* button = layout_->find<engine::Button>(name);
        if (!button) {
            engine::Log::write("coin shop: the layout has no button %s", name);
            // The slot stays null, which is why the later uses of `buttons_` test it first.
            continue;
        }
        // Slot 0 gets 2041 for closing; slot 3 gets 2044, the button "btn_buy_9.99".
        button->setTag(kTagClose + i);
        button->setPressZoomEnabled(false);
        button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            shopBtCallback(sender, phase);
        });
        buttons_[i] = button;
    }
    refreshShow();
    setAllWidgetTouchEable(false);
    return true;
}

engine::Widget* ShopGame::getButton(int tag) const {
    const int i = tag - kTagClose;
    // Tag 2046 gives slot 5, the last one; 2047 gives 6 and so null.
    return i >= 0 && i < kButtonCount ? buttons_[i] : nullptr;
}

void ShopGame::onEntryTransitionFinished() {
    StoreDialog::onEntryTransitionFinished();
    playEnter([this] { enterOkCallBack(); });
}

void ShopGame::enterOkCallBack() {
    setAllWidgetTouchEable(true);
    layout_->playAnimation("on");
}

void ShopGame::refreshShow() {
    setPackPanelClear(GlobalData::sharedGlobalData()->getOpa());
}

void ShopGame::setPackPanelClear(bool clear) {
    // This only removes: passing false does not bring a removed background back.
    if (clear && packPanel_) packPanel_->removeBackground();
}

void ShopGame::setAllWidgetTouchEable(bool enabled) {
    // The dearest pack takes touches even while the shop opens.
    for (int i = 0; i < kButtonCount - 1; ++i) {
        if (buttons_[i]) buttons_[i]->setTouchEnabled(enabled);
    }
}

void ShopGame::shopBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    scaleAction(phase, sender);
    // A release while the dialog is busy is dropped, so `pendingTag_` still holds the first choice
    // when the shop closes.
    if (phase != engine::TouchPhase::Ended || busy_) return;
    pendingTag_ = sender->tag();
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    const char* product = nullptr;
    if (pendingTag_ == kTagClose) {
        GlobalData::sharedGlobalData()->setOpa(false);
    } else {
        // Tag 2044 less 2042 gives index 2, the third pack.
        product = kCoinPacks[pendingTag_ - kTagFirstPack].productId;
    }
    // The purchase goes to the host once the shop is busy leaving; `product` is ours, the shop
    // may be gone by then.
    playLeave([this] { shopOverCallBack(); });
    if (product) OpJni::callLaunchPurchaseFlow(product);
}

void ShopGame::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // A release leaves the scale: the shop is closing.
    ShowPress(phase, widget, kQuickPressTime);
}

void ShopGame::shopOverCallBack() {
    engine::RefPtr<ShopGame> keep(this);  // the receivers and the delegate may drop the shop
    const int pack = pendingTag_ - kTagFirstPack;
    // The close tag has to be tested first, because for 2041 `pack` is -1 and must not index the
    // table.
    const char* message = pendingTag_ == kTagClose ? kCloseMessage : kCoinPacks[pack].notification;
    engine::NotificationCenter::shared().post(message, this);
    if (delegate_) {
        delegate_->removeThisNode(ui_tag::kShopClosed, this);
    } else {
        removeFromParent();
    }
}

}  // namespace game
