package com.quorvex;

import java.util.ArrayList;
import java.util.List;

// The desktop's stand-in for the phone's host class: every static method the game calls, with
// the behaviour of a phone that has videos, an offer wall and a store. Videos "play" for a while
// on a thread of their own and report back from that thread, as the phone's advertising SDK
// does; purchases answer after a moment the same way. What it does is chosen by system
// properties (README: "A Java host on the desktop"):
//
//   bubble.video.ready      true   whether a video is ready
//   bubble.video.outcome    reward reward: the video completes; fail: it is abandoned
//   bubble.video.seconds    1.0    how long a video plays
//   bubble.reward.coins     50     coins of a completed video
//   bubble.offer            true   whether an offer wall is there
//   bubble.offer.coins      20     coins the offer wall grants (0: none)
//   bubble.purchase         succeed  succeed or fail
//   bubble.purchase.seconds 0.5    how long the store takes to answer
//   bubble.icon             false  whether a promotional icon is there
//   bubble.nativeAds        false  whether a native advertisement is there
//
// Lines go to standard error, starting "java host:", so a program's standard output stays its
// own: complaints always, what the host does only at the game's info level.
public final class OpMain {
    private static final Object lock = new Object();
    private static final List<Thread> running = new ArrayList<>();
    private static boolean stopped = false;

    private OpMain() {}

    // ---- the game's entry points, bound by the program that started this VM ----

    public static native void coinsReward(int coins);

    public static native void coinsRewardFail();

    public static native void paySucc(String productId);

    // ---- what the game asks ----

    public static boolean callIsVideoReady() {
        return flag("bubble.video.ready", true);
    }

    public static boolean hasOffer() {
        return flag("bubble.offer", true);
    }

    public static boolean hasIcon() {
        return flag("bubble.icon", false);
    }

    public static boolean isNativeAdsAvailable() {
        return flag("bubble.nativeAds", false);
    }

    public static boolean callOnBackPressed() {
        info("back key: the phone would leave the game here");
        return true;
    }

    // ---- what the game has done ----

    public static void callVideoPlay() {
        final boolean completes = !"fail".equals(System.getProperty("bubble.video.outcome"));
        final int coins = number("bubble.reward.coins", 50);
        info("video playing (" + (completes ? "completes, " + coins + " coins" : "abandoned") + ")");
        later("host-video", seconds("bubble.video.seconds", 1.0), () -> {
            if (completes) {
                info("video completed: " + coins + " coins");
                coinsReward(coins);
            } else {
                info("video abandoned");
                coinsRewardFail();
            }
        });
    }

    public static void callOferrwallPlay() {
        final int coins = number("bubble.offer.coins", 20);
        info("offer wall open" + (coins > 0 ? ", grants " + coins + " coins" : ""));
        if (coins <= 0) return;
        later("host-offers", seconds("bubble.video.seconds", 1.0), () -> coinsReward(coins));
    }

    public static void callLaunchPurchaseFlow(final String productId) {
        final boolean succeeds = !"fail".equals(System.getProperty("bubble.purchase"));
        info("purchase of " + productId + (succeeds ? "" : " (will be declined)"));
        later("host-store", seconds("bubble.purchase.seconds", 0.5), () -> {
            if (succeeds) {
                info("purchase of " + productId + " succeeded");
                paySucc(productId);
            } else {
                info("purchase of " + productId + " declined");
            }
        });
    }

    public static void callViewInMarket() {
        info("store page");
    }

    public static void callShare() {
        info("share");
    }

    public static void hideBanner() {
        info("banner hidden");
    }

    public static void hiddenNativeAd() {
        info("native advertisement hidden");
    }

    public static void showIcon(float x, float y, float width, float height) {
        info("icon shown at " + x + ", " + y + " size " + width + " x " + height);
    }

    public static void hiddenIcon() {
        info("icon hidden");
    }

    public static void clickIcon() {
        info("icon chosen");
    }

    public static void callOnRewardAwaken() {
        info("game started");
    }

    public static void callStartRewardAwaken() {
        info("title screen shown");
    }

    public static void showGiftAd() {
        info("gift advertisement");
    }

    // ---- for the program that started this VM ----

    // No callback reaches the game after this returns: the ones under way finish first, the
    // ones waiting are dropped. Called before the game goes away; the host works again for the
    // next game of the process.
    public static void shutdown() {
        List<Thread> threads;
        synchronized (lock) {
            stopped = true;
            threads = new ArrayList<>(running);
        }
        for (Thread thread : threads) {
            thread.interrupt();
            try {
                thread.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
        synchronized (lock) {
            running.clear();
            stopped = false;
        }
    }

    // ---- helpers ----

    // Runs `report` on a new thread after `seconds`, unless the host stops first.
    private static void later(String name, final double seconds, final Runnable report) {
        Thread thread = new Thread(() -> {
            try {
                Thread.sleep((long) (seconds * 1000));
            } catch (InterruptedException e) {
                return;  // shutting down
            }
            synchronized (lock) {
                if (stopped) return;
                // Held while reporting, so that shutdown waits for a report under way.
                report.run();
                running.remove(Thread.currentThread());
            }
        }, name);
        thread.setDaemon(true);
        synchronized (lock) {
            if (stopped) return;
            running.add(thread);
        }
        thread.start();
    }

    private static boolean flag(String key, boolean fallback) {
        String value = System.getProperty(key);
        if (value == null) return fallback;
        if (value.equals("true")) return true;
        if (value.equals("false")) return false;
        warn(key + "=" + value + " is neither true nor false; " + fallback + " it is");
        return fallback;
    }

    private static int number(String key, int fallback) {
        String value = System.getProperty(key);
        if (value == null) return fallback;
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            warn(key + "=" + value + " is not a whole number; " + fallback + " it is");
            return fallback;
        }
    }

    private static double seconds(String key, double fallback) {
        String value = System.getProperty(key);
        if (value == null) return fallback;
        try {
            double parsed = Double.parseDouble(value.trim());
            if (parsed >= 0 && parsed <= 600) return parsed;
        } catch (NumberFormatException e) {
            // falls through to the complaint
        }
        warn(key + "=" + value + " is not a number of seconds from 0 to 600; " + fallback
                + " it is");
        return fallback;
    }

    // What the host does, shown when the game's log shows its info lines (bubble.log is info or
    // debug, set by the program from its --log or BUBBLE_LOG).
    public static void info(String line) {
        String level = System.getProperty("bubble.log", "warning");
        if (level.equals("info") || level.equals("debug")) warn(line);
    }

    // A complaint about the host's own settings: always shown.
    static void warn(String line) {
        System.err.println("java host: " + line);
    }
}
