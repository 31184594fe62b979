#!/bin/sh
# The drawing libraries (the module with SDL, fonts and shaping) are loaded by the first
# screenshot of a headless session, and a session that takes none never loads them.
# usage: drawing_on_demand.sh MODSHELF WORK_DIR
set -u
modshelf=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
printf 'advance 10.1\nexpect scene 2\n' > "$work/road.session"
printf 'frames 2\nscreenshot "%s/splash.png"\n' "$work" > "$work/shot.session"
failures=0

# loads SESSION: the shared objects the run loaded, one a line.
loads() {
    LD_DEBUG=files "$modshelf" --headless --script "$1" --data "$work/data" --gallery "$work/gallery" \
        2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*\[0\];  *\(needed\|dynamically loaded\).*/\1/p'
}

for lib in libmodshelf_display.so libSDL2-2.0.so.0 libharfbuzz.so.0; do
    if loads "$work/road.session" | grep -qF "$lib"; then
        echo "drawing_on_demand: a session without screenshots loaded $lib" >&2
        failures=$((failures + 1))
    fi
    if ! loads "$work/shot.session" | grep -qF "$lib"; then
        echo "drawing_on_demand: the screenshot did not load $lib" >&2
        failures=$((failures + 1))
    fi
done
[ -s "$work/splash.png" ] || { echo "drawing_on_demand: no screenshot written" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
