package com.quorvex;

// A host class that has none of the methods the game calls, only the game's entry points; and
// no analytics class at all.
public final class OpMain {
    private OpMain() {}

    public static native void coinsReward(int coins);

    public static native void coinsRewardFail();

    public static native void paySucc(String productId);
}
