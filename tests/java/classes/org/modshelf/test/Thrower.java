package org.modshelf.test;

/** Members that throw. */
public class Thrower {
    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static Object failBare() {
        throw new UnsupportedOperationException();
    }

    public Thrower() {
        throw new IllegalArgumentException("no Thrower can be made");
    }
}
