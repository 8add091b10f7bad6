/*
 * Offers more shots in a level that has run out of them, and carries out the player's choice. A
 * touch passes from the button listener through scaleAction, which plays the feedback, to
 * normalCallback, which acts on the button's tag. Whatever changes the level goes through the HUD,
 * looked up afresh each time because the running scene may have changed. The coin shop is laid
 * over the HUD while the offer hides, and its messages bring the offer back with current figures.
 * User gold and the free-revive flag live in GlobalData, outside this object.
 */
#include "game/shop/free_get_bubbles.h"
#include "game/platform/press_feedback.h"

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget_container.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/shop/shop_game.h"
#include "game/state/coin_packs.h"
#include "game/state/global_data.h"

namespace game {

namespace {

// The video button is drawn at 0.75 of its picture.
constexpr float kFreePressScale = 0.55f;
constexpr float kFreeScale = 0.75f;

void playEffect(const char* name) {
    SoundControl::sharedSoundControl()->playEffect(name, false);
}

}  // namespace

FreeGetBubbles* FreeGetBubbles::create() {
    FreeGetBubbles* offer = engine::make<FreeGetBubbles>();
    return offer->init() ? offer : nullptr;
}

void FreeGetBubbles::useAsExtraBubblesOffer() {
    // The HUD passed to the factory is ignored, since runningHud finds it when needed. The factory
    // returns null when the layout does not load.
    setHudDialogFactory(HudDialog::ExtraBubblesOffer,
                        [](GameshooterLayer*) -> engine::Node* { return create(); });
}

bool FreeGetBubbles::init() {
    engine::Log::debug("free get bubble init...");
    engine::Log::debug("free get bubble init load json...");
    addLayout(kLayoutFile, kZLayout, kTouchPriority, "extra-bubbles offer");
    if (!layout_) return false;

    // A missing button is logged and returned as null rather than failing init, so the members
    // that hold buttons are checked before use.
    auto listen = [this](const char* name, int tag) {
        engine::Widget* button = layout_->findWidget(name);
        if (!button) {
            engine::Log::write("extra-bubbles offer: the layout has no %s", name);
            return button;
        }
        button->setTag(tag);
        button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            FreeGetBubblesBtCallback(sender, phase);
        });
        return button;
    };
    freeButton_ = listen("btn_free", kTagFree);
    if (freeButton_ && OpJni::callIsVideoReady()) {
        freeButton_->setVisible(true);
        freeButton_->setEnabled(true);
    }
    listen("btn_close", kTagClose);
    buyButton_ = listen("reborn_btn_buy", kTagBuy);
    listen("btn_coins", kTagCoins);
    coinsLabel_ = layout_->find<engine::DigitLabelWidget>("AtlasLabel_coins");
    refreshShow();
    return true;
}

void FreeGetBubbles::onExit() {
    // The observers added in openShop capture this, so they must be gone before the offer can be
    // destroyed.
    engine::NotificationCenter::shared().removeAllObservers(this);
    // Gone, with its level or before it: a video it asked for no longer revives anything, and
    // its reward is paid in coins.
    GlobalData::sharedGlobalData()->setfreeFuhuo(false);
    StoreDialog::onExit();
}

void FreeGetBubbles::refreshShow() {
    const int coins = GlobalData::sharedGlobalData()->GetUserGold();
    // The label never shows less than 0, but the price test below uses the real amount. With
    // kPrice at 10, 9 coins disable the buy button and 10 enable it.
    if (coinsLabel_) coinsLabel_->setText(std::to_string(std::max(0, coins)));
    if (buyButton_) buyButton_->setEnabled(coins > kPrice - 1);
    if (freeButton_) freeButton_->setEnabled(OpJni::callIsVideoReady());
}

void FreeGetBubbles::FreeGetBubblesBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    engine::Log::debug("FreeGetBubblesBtCallback....");
    if (busy_) return;
    scaleAction(phase, sender);
}

void FreeGetBubbles::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    const bool free = widget->tag() == kTagFree;
    // The video button rests at 0.75 and not at full size. Both the press and the release need
    // that resting scale, or the button would stay enlarged after the first tap.
    const float rest = free ? kFreeScale : 1.0f;
    ShowPress(phase, widget, kSlowPressTime, free ? kFreePressScale : kPressedScale, rest);
    if (phase != engine::TouchPhase::Ended) return;
    playEffect("btn");
    PressScale(widget, rest, kSlowPressTime,
               engine::CallFunc::create([this, widget] { normalCallback(widget); }));
}

void FreeGetBubbles::normalCallback(engine::Widget* widget) {
    engine::RefPtr<FreeGetBubbles> keep(this);  // taking the shots or closing removes the offer
    switch (widget->tag()) {
        case kTagFree:
            // The host's reward revives through the HUD a second later and removes this offer;
            // a failed video leaves it as it is. The flag lasts while this offer does.
            GlobalData::sharedGlobalData()->setfreeFuhuo(true);
            // The flag is set before the video is requested, so a reward that comes back finds it
            // already in place.
            OpJni::callVideoPlay();
            break;
        case kTagClose:
            if (busy_) return;
            // Presses of two buttons can both be waiting for their feedback to end. The first
            // close marks the offer busy, so a second one returns above and new touches are
            // dropped in FreeGetBubblesBtCallback.
            busy_ = true;
            toResult();
            break;
        case kTagBuy:
            // The gold is read again here because it may have changed since refreshShow enabled
            // the button; too little leads to the shop instead. The HUD is looked up before
            // anything is given, so without a level the offer stays as it was.
            if (GlobalData::sharedGlobalData()->GetUserGold() > kPrice - 1) {
                GameshooterLayer* hud = runningHud();
                if (!hud) {
                    engine::Log::write("extra-bubbles offer: no level to add shots to");
                    return;
                }
                hud->add3Bubble(false);
                playEffect("buy");
                removeFromParent();
            } else {
                openShop();
            }
            break;
        case kTagCoins:
            openShop();
            break;
    }
}

// Each step passes null along, so no scene, no game layer, no HUD or a node of another type all
// end as null. Callers must check the result.
GameshooterLayer* FreeGetBubbles::runningHud() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    engine::Node* game = scene ? scene->childByTag(HostCallbacks::kGameSceneLayerTag) : nullptr;
    return dynamic_cast<GameshooterLayer*>(game ? game->childByTag(HostCallbacks::kHudTag)
                                                : nullptr);
}

void FreeGetBubbles::toResult() {
    // The result screen stands where the HUD puts its own, so that the HUD knows it is there.
    if (GameshooterLayer* hud = runningHud()) {
        hud->toWinlayer();
    } else {
        engine::Log::write("extra-bubbles offer: no level to show the result of");
    }
    removeFromParent();
}

void FreeGetBubbles::openShop() {
    GameshooterLayer* hud = runningHud();
    if (!hud) {
        engine::Log::write("extra-bubbles offer: no level to open the coin shop over");
        return;
    }
    // One shop at a time: a second tap that was still in its feedback finds the shop by its tag
    // and stops.
    if (hud->childByTag(kTagShop)) return;
    playEffect("btn");
    ShopGame* shop = ShopGame::create();
    if (!shop) return;  // logged by the shop; the offer stays in view
    // The offer hides only once the shop exists; hiding it earlier would leave the player with
    // neither if creation failed.
    setVisible(false);
    // Every shop message shows the offer again, and the credit that follows a pack refreshes
    // the coins.
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    auto show = [this](engine::Ref* sender) { add3LayerHade(sender); };
    center.addObserver(this, ShopGame::kCloseMessage, show);
    for (const CoinPack& pack : kCoinPacks) center.addObserver(this, pack.notification, show);
    // The shop hangs on the HUD and not on this offer, because children of a hidden node are not
    // drawn.
    hud->addChild(shop, kZShop, kTagShop);
}

void FreeGetBubbles::add3LayerHade(engine::Ref* /*sender*/) {
    setVisible(true);
    refreshShow();
}

}  // namespace game
