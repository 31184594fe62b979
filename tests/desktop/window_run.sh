# Sourced by the tests of the real window: `window_run NAME OUT_DIR` empties OUT_DIR; the window
# runs on a virtual X display of its own with "$virtual_display" COMMAND...
virtual_display="$(dirname "$0")/../../scripts/virtual_display.sh"
window_run() {
    rm -rf "$2"
    mkdir -p "$2"
    # Under AddressSanitizer the window's system libraries (the GL driver, D-Bus) leak at exit;
    # memory errors are still caught, and the headless tests check our own code for leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
