package com.bubbletest;

// Stands in for a host class: static methods the native side finds and calls, answering with
// what arrived so the native test sees every value cross unchanged.
public final class NativeProbe {
    private static Thread lastCaller;

    private NativeProbe() {}

    // "text|code points|number|fraction": the code point count shows Java read the text whole.
    public static String describe(String text, int number, float fraction) {
        return text + "|" + text.codePointCount(0, text.length()) + "|" + number + "|" + fraction;
    }

    public static boolean isLonger(String text, int codePoints) {
        return text.codePointCount(0, text.length()) > codePoints;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static void rememberCaller() {
        lastCaller = Thread.currentThread();
    }

    // A native thread still attached to the VM stays alive here.
    public static boolean lastCallerAlive() {
        return lastCaller != null && lastCaller.isAlive();
    }

    public int instanceOnly() {
        return 1;
    }
}
