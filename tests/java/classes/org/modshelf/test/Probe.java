package org.modshelf.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** Watches what crosses the bridge: which of those objects are still reachable later. */
public class Probe {
    private static final List<WeakReference<Object>> seen = new ArrayList<>();

    /** Returns a new object; both it and the string received are watched. */
    public static Object make(String text) {
        Object made = new StringBuilder(text);
        seen.add(new WeakReference<>(text));
        seen.add(new WeakReference<>(made));
        return made;
    }

    public static void touch(Object o) {
        seen.add(new WeakReference<>(o));
    }

    /** How many watched objects are still reachable after collecting garbage. */
    public static int alive() {
        for (int round = 0; round < 3; ++round) System.gc();
        int n = 0;
        for (WeakReference<Object> w : seen)
            if (w.get() != null) ++n;
        return n;
    }

    public static int watched() {
        return seen.size();
    }
}
