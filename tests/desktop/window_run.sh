# Sourced by the tests of the real window: `window_run NAME OUT_DIR` empties OUT_DIR and makes
# sure the virtual X display can be had.
window_run() {
    rm -rf "$2"
    mkdir -p "$2"
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "$1: xvfb-run is missing (Debian package xvfb)" >&2
        exit 1
    fi
    # Under AddressSanitizer the window's system libraries (the GL driver, D-Bus) leak at exit;
    # memory errors are still caught, and the headless tests check our own code for leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
