// Test double of the host activity: its static methods record their names so
// a native test can read back which ones the bridge called, from any thread.
package com.brindlecove.Quorvelchef;

import java.util.ArrayList;
import java.util.List;

public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private static void record(String name) {
        synchronized (calls) {
            calls.add(name);
        }
    }

    public static void cacheInterstitial() {
        record("cacheInterstitial");
    }

    public static void showInterstitial() {
        record("showInterstitial");
    }

    public static void ApplovinInterstitial() {
        record("ApplovinInterstitial");
    }

    /** Records its call, then throws. */
    public static void boom() {
        record("boom");
        throw new IllegalStateException("boom from the host");
    }

    /** Not "()V": the bridge must not find these by name alone. */
    public static void takesArgument(String value) {
        record("takesArgument");
    }

    public static int returnsInt() {
        record("returnsInt");
        return 0;
    }

    public void instanceMethod() {
        record("instanceMethod");
    }

    /** The recorded names in call order, joined with ",". */
    public static String recordedCalls() {
        synchronized (calls) {
            return String.join(",", calls);
        }
    }

    public static void clearRecord() {
        synchronized (calls) {
            calls.clear();
        }
    }
}
