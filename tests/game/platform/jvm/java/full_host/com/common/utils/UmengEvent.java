package com.common.utils;

import com.bubbletest.HostDouble;

// Stands in for the host's analytics class.
public final class UmengEvent {
    private UmengEvent() {}

    public static int onEvent(String eventId, String label, int value) {
        HostDouble.note("onEvent", eventId, label, value);
        return 1;
    }
}
