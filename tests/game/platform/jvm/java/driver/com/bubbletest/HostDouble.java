package com.bubbletest;

import com.quorvex.OpMain;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// The test's hand on the host doubles: loads the game's library, keeps the journal of the host
// methods the game called, sets their answers, and calls the game's native entry points the way
// the host does when a reward or a purchase completes.
public final class HostDouble {
    private static final List<String> journal = new ArrayList<>();
    private static final Map<String, Boolean> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();

    private HostDouble() {}

    // The natives of OpMain bind to the library's exported entry points from here on.
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    public static void reset() {
        journal.clear();
        answers.clear();
        throwing.clear();
    }

    // The calls since the last take, one per line: "showIcon(0.25, 0.5, 0.125, 1.0)".
    public static String takeJournal() {
        String lines = String.join("\n", journal);
        journal.clear();
        return lines;
    }

    public static void setAnswer(String method, boolean answer) {
        answers.put(method, answer);
    }

    // The method throws after noting its call, as a broken host would.
    public static void setThrowing(String method) {
        throwing.add(method);
    }

    // Used by the doubles.
    public static void note(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(arguments[i]);
        }
        journal.add(line.append(')').toString());
        if (throwing.contains(method)) throw new IllegalStateException(method + " is broken");
    }

    public static boolean ask(String method) {
        note(method);
        return answers.getOrDefault(method, false);
    }

    // The host's side: the game's native methods.
    public static void rewardEarned(int coins) {
        OpMain.coinsReward(coins);
    }

    public static void rewardFailed() {
        OpMain.coinsRewardFail();
    }

    public static void purchased(String productId) {
        OpMain.paySucc(productId);
    }
}
