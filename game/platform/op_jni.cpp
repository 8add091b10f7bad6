/*
 * Passes each game request on to one static Java method through JNI. A constant descriptor names
 * the class, the method and its signature; `HostCall` takes it, collects arguments in signature
 * order and makes the call that fits the return type. Requests without arguments go through `send`
 * or `ask`, and the others chain their arguments in place. Calls keep no state here, apart from
 * `_isVideoReady`, which remembers the last readiness answer.
 */
#include "game/platform/op_jni.h"

#include "engine/base/log.h"
#include "game/platform/host_call.h"

namespace game {
namespace {
constexpr const char* kOpMain = "com/quorvex/OpMain";

// The signature takes two strings and an int and returns an int, so `onEvent` has to add text,
// text, integer in that order and end with `callInt`.
constexpr HostMethod kOnEvent{"com/common/utils/UmengEvent", "onEvent",
                              "(Ljava/lang/String;Ljava/lang/String;I)I"};
constexpr HostMethod kOnBackPressed{kOpMain, "callOnBackPressed", "()Z"};
constexpr HostMethod kViewInMarket{kOpMain, "callViewInMarket", "()V"};
constexpr HostMethod kShare{kOpMain, "callShare", "()V"};
constexpr HostMethod kHideBanner{kOpMain, "hideBanner", "()V"};
constexpr HostMethod kLaunchPurchaseFlow{kOpMain, "callLaunchPurchaseFlow",
                                         "(Ljava/lang/String;)V"};
constexpr HostMethod kIsVideoReady{kOpMain, "callIsVideoReady", "()Z"};
constexpr HostMethod kVideoPlay{kOpMain, "callVideoPlay", "()V"};
constexpr HostMethod kIsNativeAdsAvailable{kOpMain, "isNativeAdsAvailable", "()Z"};
constexpr HostMethod kHiddenNativeAd{kOpMain, "hiddenNativeAd", "()V"};
constexpr HostMethod kOfferWall{kOpMain, "callOferrwallPlay", "()V"};
constexpr HostMethod kHasOffer{kOpMain, "hasOffer", "()Z"};
constexpr HostMethod kHasIcon{kOpMain, "hasIcon", "()Z"};
constexpr HostMethod kShowIcon{kOpMain, "showIcon", "(FFFF)V"};
constexpr HostMethod kHiddenIcon{kOpMain, "hiddenIcon", "()V"};
constexpr HostMethod kClickIcon{kOpMain, "clickIcon", "()V"};
constexpr HostMethod kRewardAwaken{kOpMain, "callOnRewardAwaken", "()V"};
constexpr HostMethod kStartRewardAwaken{kOpMain, "callStartRewardAwaken", "()V"};
constexpr HostMethod kShowGiftAd{kOpMain, "showGiftAd", "()V"};

void send(const HostMethod& method) {
    HostCall(method).callVoid();
}
// No answer and the answer false look the same to the caller: an empty optional becomes false, so
// an unreachable host reads as "not available".
bool ask(const HostMethod& method) {
    return HostCall(method).callBoolean().value_or(false);
}
}  // namespace

int OpJni::_coinsReward = 0;
bool OpJni::_isVideoReady = false;

void OpJni::onEvent(const char* eventId, const char* label, int value) {
    if (!eventId || !label) {
        engine::Log::write("host bridge: analytics event without an id or label, not sent");
        return;
    }
    HostCall(kOnEvent).text(eventId).text(label).integer(value).callInt();
}

void OpJni::callOnBackPressed() {
    // The signature returns a boolean, so the call must be `callBoolean` although the answer is
    // dropped; `send` would make a void call.
    HostCall(kOnBackPressed).callBoolean();
}
void OpJni::callToMarket() {
    send(kViewInMarket);
}
void OpJni::callShare() {
    send(kShare);
}
void OpJni::hiddenBanner() {
    send(kHideBanner);
}

void OpJni::callLaunchPurchaseFlow(const char* productId) {
    if (!productId) {
        engine::Log::write("host bridge: purchase without a product id, not sent");
        return;
    }
    HostCall purchase(kLaunchPurchaseFlow);
    // Checked before the log line, so "send purchase" is logged only when the host method was
    // found.
    if (!purchase.found()) return;
    engine::Log::info("send purchase %s", productId);
    purchase.text(productId).callVoid();
}

bool OpJni::callIsVideoReady() {
    // Only a real answer overwrites the stored one. If the host said true earlier and cannot be
    // asked now, the result is still true, which is why this does not go through `ask`.
    if (const std::optional<bool> ready = HostCall(kIsVideoReady).callBoolean()) {
        _isVideoReady = *ready;
    }
    return _isVideoReady;
}

void OpJni::callVideoPlay() {
    send(kVideoPlay);
}
bool OpJni::isNativeAdsAvailable() {
    return ask(kIsNativeAdsAvailable);
}
void OpJni::hiddenNativeAd() {
    send(kHiddenNativeAd);
    hiddenBanner();
}
void OpJni::callOfferWall() {
    send(kOfferWall);
}
bool OpJni::hasOffer() {
    return ask(kHasOffer);
}
bool OpJni::hasIcon() {
    return ask(kHasIcon);
}
void OpJni::showIcon(float x, float y, float width, float height) {
    // Four floats for the four F of the signature; the order x, y, width, height is the only thing
    // that tells them apart.
    HostCall(kShowIcon).real(x).real(y).real(width).real(height).callVoid();
}
void OpJni::hiddenIcon() {
    send(kHiddenIcon);
}
void OpJni::iconClick() {
    send(kClickIcon);
}
void OpJni::toaWakenCoin() {
    send(kRewardAwaken);
}
void OpJni::callStartRewardAwaken() {
    send(kStartRewardAwaken);
}
void OpJni::showGiftAd() {
    send(kShowGiftAd);
}

}  // namespace game
