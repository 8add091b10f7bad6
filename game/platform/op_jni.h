#pragma once
// The game's only door to the Android host: each operation calls one static method of the host
// class "com/quorvex/OpMain" (analytics events go to "com/common/utils/UmengEvent") through the
// engine's JNI support. When the host lacks the class or method (or there is no host at all, as
// on the desktop) the operation does nothing and a question answers false, except that
// `callIsVideoReady` then answers what the host said last.
//
// Called on the engine's main thread only. The host's answers come back through the native
// entry points (game/platform/host_callbacks.h).

namespace game {

class OpJni {
public:
    // Coins of the last video reward: set by the reward callback, credited and cleared by the
    // reward screens.
    static int _coinsReward;
    // The host's last answer to `callIsVideoReady`; the video loading screen resets it.
    static bool _isVideoReady;

    // An analytics event with its label and value; the host's int answer is not used. Null
    // texts send nothing.
    static void onEvent(const char* eventId, const char* label, int value);
    // The host decides what the back key does on the title screen.
    static void callOnBackPressed();
    static void callToMarket();
    static void callShare();
    static void hiddenBanner();
    // Success comes back through the purchase callback; a null id sends nothing.
    static void callLaunchPurchaseFlow(const char* productId);
    // Stored in `_isVideoReady` and returned; the stored answer when the host cannot be asked.
    static bool callIsVideoReady();
    // The outcome comes back through the reward or reward-failed callback.
    static void callVideoPlay();
    static bool isNativeAdsAvailable();
    // Hides the native advertisement, then the banner.
    static void hiddenNativeAd();
    static void callOfferWall();
    static bool hasOffer();
    static bool hasIcon();
    // Position and size as fractions of the screen, passed unchanged.
    static void showIcon(float x, float y, float width, float height);
    static void hiddenIcon();
    static void iconClick();
    static void toaWakenCoin();
    static void callStartRewardAwaken();
    static void showGiftAd();

    // These ask nothing of the host.
    static bool hasDevAdSwitch() { return false; }
    static void showNativeAdByUp() {}
    static void showNativeAdByPosin(float) {}
    static void mustbeShowInterstitial() {}
};

}  // namespace game
