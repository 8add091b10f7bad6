/*
 * Shows a coin reward over the running scene and brings the coin figures beneath it up to date.
 * The constructor fixes the amount and registers the armature; load then refreshes the other
 * screens and builds the picture. The two refresh functions are shared by the whole class, so
 * setScreenRefresh has to run before a layer loads, or the HUD and the level map keep their old
 * figures. Those screens are found by tag, and an absent one is skipped.
 */
#include "game/shop/coins_reward_layer.h"

#include <string>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "game/platform/centred_layout.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/free_coins_layer.h"

namespace game {

namespace {
constexpr uint8_t kShadeOpacity = 50;
constexpr float kCoinLeftOfMiddle = 80;
constexpr float kAmountRightOfMiddle = 25;
constexpr int kGlyphWidth = 34;
constexpr int kGlyphHeight = 38;

struct ScreenRefreshes {
    CoinsRewardLayer::ScreenRefresh hud;
    CoinsRewardLayer::ScreenRefresh levelMap;
};
ScreenRefreshes& screenRefreshes() {
    static ScreenRefreshes refreshes;
    return refreshes;
}

// Both checks are needed: a lookup by tag can find nothing, and calling an empty std::function
// throws.
void refresh(const CoinsRewardLayer::ScreenRefresh& how, engine::Node* screen) {
    if (screen && how) how(screen);
}
}  // namespace

void CoinsRewardLayer::setScreenRefresh(ScreenRefresh hud, ScreenRefresh levelMap) {
    screenRefreshes() = ScreenRefreshes{std::move(hud), std::move(levelMap)};
}

CoinsRewardLayer::CoinsRewardLayer() : RewardNoticeLayer(kLifetime), reward_(OpJni::_coinsReward) {
    engine::ArmatureStore::shared().addFile(kArmatureFile);
}

void CoinsRewardLayer::load(float /*delay*/) {
    refreshScreens();
    showCelebration();
}

void CoinsRewardLayer::refreshScreens() {
    engine::Scene* running = engine::Director::shared().runningScene();
    if (!running) return;
    if (engine::Node* level = running->childByTag(HostCallbacks::kGameSceneLayerTag)) {
        refresh(screenRefreshes().hud, level->childByTag(HostCallbacks::kHudTag));
    }
    if (engine::Node* root = running->childByTag(screen_tag::kMainScene)) {
        refresh(screenRefreshes().levelMap, root->childByTag(screen_tag::kLevelMap));
        // dynamic_cast of null gives null, so a missing dialog and a node of another type under
        // this tag are both skipped.
        if (auto* freeCoins =
                dynamic_cast<FreeCoinsLayer*>(root->childByTag(FreeCoinsLayer::kLayerTag))) {
            freeCoins->refreshShow();
        }
    }
}

void CoinsRewardLayer::showCelebration() {
    engine::Director& director = engine::Director::shared();
    const engine::Size window = director.windowSize();
    addChild(engine::ColorLayer::create({0, 0, 0, kShadeOpacity}, window));

    engine::PictureNode* plate = engine::PictureNode::create(kPlatePicture);
    plate->setPosition(VisibleCentre());
    addChild(plate, 0, kPlateTag);
    // The coin and the amount are children of the plate, so they are placed in its own
    // coordinates. On a plate 400 wide the coin goes to x 120 and the amount to x 225.
    const engine::Size size = plate->contentSize();
    engine::PictureNode* coin = engine::PictureNode::create(kCoinPicture);
    coin->setPosition(size.width * 0.5f - kCoinLeftOfMiddle, size.height * 0.5f);
    plate->addChild(coin);
    // In ASCII the colon follows '9', so with '0' as the first glyph it selects the eleventh cell
    // of the sheet. A reward of 50 becomes ":50", cells 10, 5 and 0.
    engine::DigitLabel* amount = engine::DigitLabel::create(
        ":" + std::to_string(reward_), kDigitSheet, kGlyphWidth, kGlyphHeight, '0');
    amount->setPosition(size.width * 0.5f + kAmountRightOfMiddle, size.height * 0.5f);
    plate->addChild(amount, 0, kAmountTag);

    if (engine::Armature* coins = engine::Armature::create(kArmature)) {
        coins->setPosition(VisibleCentre());
        addChild(coins, kCelebrationZOrder);
        coins->play("coin_add");
    }

    // The plate grows from nothing, stretches wide, then tall, and settles at 1.3 after 0.5 s,
    // taking its children along. The sound at 0.3 s falls where the tall stretch ends.
    plate->setScale(0);
    plate->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, 1.3f),
        engine::ScaleTo::create(0.1f, 1.5f, 1.1f),
        engine::ScaleTo::create(0.1f, 1.1f, 1.5f),
        engine::ScaleTo::create(0.2f, 1.3f),
    }));
    scheduleOnce(
        "playAudioEff", [this](float delay) { playAudioEff(delay); }, kSoundDelay);
}

void CoinsRewardLayer::playAudioEff(float /*delay*/) {
    SoundControl::sharedSoundControl()->playEffect("buy", false);
}

}  // namespace game
