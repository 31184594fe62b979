package org.modshelf.desktop;

/** What the desktop host does for the Java side; the host registers these natives when it starts the JVM. */
public final class DesktopHost {
    private DesktopHost() {}

    /** The share sheet: the text goes to the clipboard. */
    public static native void shared(String text);

    /** A file was handed to the desktop's opener. */
    public static native void opened(String path);
}
