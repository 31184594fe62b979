/*
 * Holds the descriptions of the command-line flags in one constant table, gives out a view of it,
 * and turns a flag's host into the label shown before its help. The table describes flags but
 * neither parses nor applies them, so a change in how a flag behaves has to be carried over to its
 * entry by hand. The table and its texts last for the whole run, so the views handed out stay
 * valid.
 */
#include "hosts/common/FlagTable.h"

namespace hosts::common {

namespace {

using H = FlagHost;

// Each entry gives the name with its dashes, the shape of the value, the host and the help text,
// and the array's size follows from the entries. Adjacent string pieces join into one paragraph,
// so each piece but the last must end with a space or two words run together. Defaults quoted in
// the help, such as 2000 steps for --monkey-actions, are plain text that sets nothing. The name
// --ads-NAME stands for a family of flags, so comparing a typed flag with it exactly does not find
// the real ones.
constexpr Flag flags[] = {
    {"--headless", "", H::Any, "run without a window (sessions, screenshots)"},
    {"--script", "FILE|-", H::Headless, "session script to run (- reads standard input, a line at a time)"},
    {"--monkey", "SEED", H::Headless,
     "a long random session of a restless player, checked as it goes; a broken invariant prints the shortest "
     "session that shows it"},
    {"--monkey-actions", "N", H::Headless, "steps of the --monkey session (default 2000)"},
    {"--monkey-screenshots", "WHEN", H::Headless,
     "when the --monkey session takes screenshots: sometimes (default) or every-settle (after every step that "
     "settled)"},
    {"--trace", "", H::Any, "print every effect of the app as it happens"},
    {"--language", "NAME", H::Any,
     "system language: English, Russian, Spanish, Portuguese or Arabic, the languages the app has texts in; "
     "the other languages the engine names (French, German, ...) show the English texts (default English; the "
     "desktop window's from LC_ALL, LC_MESSAGES or LANG)"},
    {"--platform", "NAME", H::Any, "runtime platform (Android, WindowsEditor, LinuxPlayer, ...; default Android)"},
    {"--data", "DIR", H::Any,
     "persistent data folder (default: $XDG_DATA_HOME/modshelf, else ~/.local/share/modshelf; headless: a new "
     "temporary folder, removed at exit)"},
    {"--gallery", "DIR", H::Any,
     "gallery root, albums are folders in it (default: the pictures folder, XDG_PICTURES_DIR from the "
     "environment or ~/.config/user-dirs.dirs, else ~/Pictures; headless: a new temporary folder, removed at "
     "exit)"},
    {"--assets", "DIR", H::Any,
     "streaming-assets folder, packs and skins (default: assets/streaming beside the executable in a build tree, "
     "PREFIX/share/modshelf/streaming when installed)"},
    {"--content", "DIR", H::Any,
     "scenes and images (default: assets beside the executable in a build tree, PREFIX/share/modshelf when "
     "installed)"},
    {"--opener", "CMD", H::Any, "program that opens delivered packs and links (default xdg-open)"},
    {"--java", "emulation|jvm", H::Any,
     "Java bridge: built-in emulation (default) or a real JVM through JNI (JAVA_HOME or /usr/lib/jvm; the "
     "desktop's Java classes in java/ beside the executable, or in PREFIX/share/modshelf/java when installed)"},
    {"--ads-NAME", "VALUE", H::Any,
     "one of the ad simulator's settings, listed below under \"ad simulator settings\"; each may be given more "
     "than once, applied in order"},
    {"--insets", "T,B,L,R", H::Any,
     "safe-area insets in pixels at the top, bottom, left and right (status bar, camera cut-out, navigation "
     "bar; default none)"},
    {"--font-scale", "F", H::Any, "the player's text size, 0.85 to 2 (default 1)"},
    {"--font-dir", "DIR", H::Any,
     "fonts for the window and screenshots; characters they lack are drawn from fontconfig's fonts (default: "
     "all found via fontconfig)"},
    {"--window-size", "WxH", H::Desktop,
     "window size in pixels, any shape (default: a 9:16 window that fits the display)"},
    {"--inject-tap", "X,Y@S", H::Desktop, "tap canvas point X,Y (or /Object/Path) S seconds after start"},
    {"--inject-resize", "WxH@S", H::Desktop,
     "resize the window to W x H pixels S seconds after start, as dragging its corner does"},
    {"--inject-minimise", "D@S", H::Desktop, "minimise the window S seconds after start, restore it D seconds later"},
    {"--quit-after", "S", H::Desktop, "quit after S seconds of real time"},
    {"--quit-after-frames", "N", H::Desktop, "quit after N drawn frames"},
    {"--redraw", "always|changes", H::Desktop, "redraw every frame, or only on visible changes (default)"},
    {"--window-shot", "FILE", H::Desktop, "save the last frame of the window as PNG on quit"},
    {"--quit-report", "PATHS", H::Desktop, "on quit print shown/hidden for each comma-separated object path"},
    {"--version", "", H::Any, "the version and the build settings that differ from their defaults"},
    {"--help", "", H::Any, "list these flags (-h for short), with the default folders as they fall on this machine"},
};

}  // namespace

// The span points at the constant array itself, so calling this copies nothing and the result may
// be kept.
std::span<const Flag> flag_table() { return flags; }

// The label carries its own colon and space, so it can be put directly before the help text.
std::string_view host_prefix(FlagHost host) {
    switch (host) {
        case FlagHost::Headless:
            return "headless: ";
        case FlagHost::Desktop:
            return "desktop: ";
        case FlagHost::Any:
            // Leaves the switch for the empty label below, so flags read by any host show their
            // help without a prefix.
            break;
    }
    return "";
}

}  // namespace hosts::common
