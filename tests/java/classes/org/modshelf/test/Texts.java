package org.modshelf.test;

import java.nio.charset.StandardCharsets;

/** Strings for the conversion tests. */
public class Texts {
    /** Every Unicode scalar value, U+0000 to U+10FFFF without the surrogates, in order. */
    public static final String EVERY;
    /** EVERY as UTF-8, by Java's own encoder. */
    public static final byte[] EVERY_UTF8;
    /** Surrogates without their partners. */
    public static final String LONE = "a\uD800b\uDC00";

    public static String received = "";
    public static String verdict = "";

    static {
        StringBuilder b = new StringBuilder();
        for (int cp = 0; cp <= 0x10FFFF; ++cp)
            if (cp < 0xD800 || cp > 0xDFFF) b.appendCodePoint(cp);
        EVERY = b.toString();
        EVERY_UTF8 = EVERY.getBytes(StandardCharsets.UTF_8);
    }

    public static void keep(String s) {
        received = s;
    }

    /** Compares s with EVERY and says where they part. */
    public static void check(String s) {
        if (s.equals(EVERY)) {
            verdict = "same";
            return;
        }
        int i = 0;
        while (i < s.length() && i < EVERY.length() && s.charAt(i) == EVERY.charAt(i)) ++i;
        verdict = "differs at UTF-16 index " + i + " (lengths " + s.length() + " and " + EVERY.length() + ")";
    }
}
