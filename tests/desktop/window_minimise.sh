#!/bin/sh
# The real window under a virtual X display, minimised for 10 s during the first splash by window
# events the host pushes for itself (a virtual display has no window manager to minimise it).
# While minimised no frame runs and no game time passes, and the first frame back does not carry
# the time away: the main list, up 24 s of game time after launch, is not up yet at 30 s of real
# time (a tap on its first mod finds nothing), and it is up by 38 s, with every wait of the
# start-up resumed where it was.
# usage: window_minimise.sh MODSHELF OUT_DIR
set -eu
modshelf=$1
out=$2
. "$(dirname "$0")/window_run.sh"
window_run window_minimise "$out"
sh "$virtual_display" "$modshelf" \
    --language English --window-size 540x960 --data "$out/data" --gallery "$out/gallery" \
    --inject-minimise 10@3 --inject-tap /Main/Panels/s2/List/Mod1@30 --quit-after 38 \
    --quit-report /Main/Panels/s1,/Main/Panels/s2,/Main/Panels/s3 >"$out/report.txt" 2>"$out/stderr.txt" || {
    echo "window_minimise: the app failed on its virtual display:" >&2
    cat "$out/stderr.txt" >&2
    exit 1
}
cat "$out/report.txt"
grep -q '^modshelf: --inject-tap: no shown object /Main/Panels/s2/List/Mod1 at ' "$out/stderr.txt" || {
    echo "window_minimise: the main list was up 30 s after launch: game time ran while minimised" >&2
    exit 1
}
grep -qx '/Main/Panels/s2: shown' "$out/report.txt" || { echo "window_minimise: the main list never came" >&2; exit 1; }
grep -qx '/Main/Panels/s1: hidden' "$out/report.txt" || { echo "window_minimise: the start-up panel stayed" >&2; exit 1; }
