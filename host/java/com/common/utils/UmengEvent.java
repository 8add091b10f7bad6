package com.common.utils;

// The desktop's stand-in for the phone's analytics events: each is logged on standard error at
// the game's info level.
public final class UmengEvent {
    private UmengEvent() {}

    public static int onEvent(String eventId, String label, int value) {
        com.quorvex.OpMain.info("event " + eventId + " " + label + " " + value);
        return 0;
    }
}
