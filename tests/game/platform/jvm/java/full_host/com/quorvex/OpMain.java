package com.quorvex;

import com.bubbletest.HostDouble;

// Stands in for the host class with every method the game calls: each notes itself with its
// arguments in the test's journal, and the questions answer what the test set.
public final class OpMain {
    private OpMain() {}

    public static boolean callOnBackPressed() {
        return HostDouble.ask("callOnBackPressed");
    }

    public static void callViewInMarket() {
        HostDouble.note("callViewInMarket");
    }

    public static void callShare() {
        HostDouble.note("callShare");
    }

    public static void hideBanner() {
        HostDouble.note("hideBanner");
    }

    public static void callLaunchPurchaseFlow(String productId) {
        HostDouble.note("callLaunchPurchaseFlow", productId);
    }

    public static boolean callIsVideoReady() {
        return HostDouble.ask("callIsVideoReady");
    }

    public static void callVideoPlay() {
        HostDouble.note("callVideoPlay");
    }

    public static boolean isNativeAdsAvailable() {
        return HostDouble.ask("isNativeAdsAvailable");
    }

    public static void hiddenNativeAd() {
        HostDouble.note("hiddenNativeAd");
    }

    public static void callOferrwallPlay() {
        HostDouble.note("callOferrwallPlay");
    }

    public static boolean hasOffer() {
        return HostDouble.ask("hasOffer");
    }

    public static boolean hasIcon() {
        return HostDouble.ask("hasIcon");
    }

    public static void showIcon(float x, float y, float width, float height) {
        HostDouble.note("showIcon", x, y, width, height);
    }

    public static void hiddenIcon() {
        HostDouble.note("hiddenIcon");
    }

    public static void clickIcon() {
        HostDouble.note("clickIcon");
    }

    public static void callOnRewardAwaken() {
        HostDouble.note("callOnRewardAwaken");
    }

    public static void callStartRewardAwaken() {
        HostDouble.note("callStartRewardAwaken");
    }

    public static void showGiftAd() {
        HostDouble.note("showGiftAd");
    }

    // The game's entry points, bound by name in the loaded library.
    public static native void coinsReward(int coins);

    public static native void coinsRewardFail();

    public static native void paySucc(String productId);
}
