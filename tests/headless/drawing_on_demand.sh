#!/bin/sh
# The drawing libraries (the module with SDL, fonts and shaping) are loaded by what needs the
# app's screen: a headless session lays its screen out from its start, as the window does, with
# screenshots or without. What needs no screen (--help, --version, a refused flag) never loads them.
# usage: drawing_on_demand.sh MODSHELF WORK_DIR
set -u
modshelf=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
printf 'advance 10.1\nexpect scene 2\n' > "$work/road.session"
printf 'frames 2\nscreenshot "%s/splash.png"\n' "$work" > "$work/shot.session"
failures=0

# loads ARGS...: the shared objects the run loaded, one a line.
loads() {
    LD_DEBUG=files "$modshelf" "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*\[0\];  *\(needed\|dynamically loaded\).*/\1/p'
}
session() {
    loads --headless --script "$1" --data "$work/data" --gallery "$work/gallery"
}

for lib in libmodshelf_display.so libSDL2-2.0.so.0 libharfbuzz.so.0; do
    for args in --help --version --frobnicate; do
        if loads "$args" | grep -qF "$lib"; then
            echo "drawing_on_demand: modshelf $args loaded $lib" >&2
            failures=$((failures + 1))
        fi
    done
    for s in road shot; do
        if ! session "$work/$s.session" | grep -qF "$lib"; then
            echo "drawing_on_demand: the session $s.session did not load $lib" >&2
            failures=$((failures + 1))
        fi
    done
done
[ -s "$work/splash.png" ] || { echo "drawing_on_demand: no screenshot written" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
