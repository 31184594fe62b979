#!/bin/sh
# The window's tree on a private accessibility bus: a virtual X display, a private D-Bus session
# whose accessibility bus (at-spi-bus-launcher, with the at-spi2-registryd registry on it) is
# started on demand as in a desktop session, and atspi_test.py reading it with pyatspi.
# usage: atspi_test.sh PROGRAM TEST_PY OUT_DIR   (TEST_PY gets PROGRAM and OUT_DIR)
set -eu
demo=$1
test_py=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
missing=""
need() {
    [ -e "$1" ] || command -v "$1" >/dev/null 2>&1 || missing="$missing $1 (Debian package $2)"
}
need Xvfb xvfb
need xauth xauth
need dbus-run-session dbus-bin
need dbus-daemon dbus-daemon
need /usr/libexec/at-spi-bus-launcher at-spi2-core
need /usr/libexec/at-spi2-registryd at-spi2-core
# Debian's pyatspi works with Debian's own Python, which need not be the first on PATH.
if [ -z "$missing" ] && ! /usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1; then
    missing=" pyatspi for /usr/bin/python3 (Debian package python3-pyatspi)"
fi
if [ -n "$missing" ]; then
    echo "atspi_test: skipped, missing:$missing"
    exit 77
fi
# Under AddressSanitizer the system libraries (GLib's type system, D-Bus, X) keep memory to the
# end; memory errors are still caught, and the demo reports any object of ours left alive.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The daemons' own messages go to a file, shown when the test fails.
if sh "$(dirname "$0")/../../scripts/virtual_display.sh" dbus-run-session -- /usr/bin/python3 "$test_py" "$demo" "$out" 2>"$out/daemons.txt"; then
    exit 0
fi
echo "atspi_test: failed; the daemons said:" >&2
cat "$out/daemons.txt" >&2
exit 1
