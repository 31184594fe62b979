package org.modshelf.test;

/** A class whose initialisation fails. */
public class BrokenInit {
    public static final String VALUE = make();

    private static String make() {
        throw new IllegalStateException("static initialisation failed");
    }
}
