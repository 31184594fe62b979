#!/bin/sh
# The real window under a virtual X display: start the app, tap the first mod of the list with
# an injected SDL mouse event once the list is up, check the mod page is shown, quit.
# usage: window_smoke.sh MODSHELF PNG_CHECK OUT_DIR
set -eu
modshelf=$1
check=$2
out=$3
. "$(dirname "$0")/window_run.sh"
window_run window_smoke "$out"
# The list is up about 24 s after launch: two 5 s splashes, then the ad start-up's 5 + 9 s.
sh "$virtual_display" "$modshelf" \
    --language English --trace --window-size 540x960 --data "$out/data" --gallery "$out/gallery" \
    --inject-tap /Main/Panels/s2/List/Mod1@27 --quit-after 31 \
    --window-shot "$out/window.png" --quit-report /Main/Panels/s2,/Main/Panels/s3 >"$out/report.txt" 2>"$out/stderr.txt" || {
    echo "window_smoke: the app failed on its virtual display:" >&2
    cat "$out/stderr.txt" >&2
    exit 1
}
cat "$out/report.txt"
# --trace prints the same lines from the window as headless: the whole start-up up to the ad
# SDK's listeners, in the same order.
printf 'advance 11\n' >"$out/startup.session"
"$modshelf" --headless --language English --trace --script "$out/startup.session" --data "$out/data-headless" \
    --gallery "$out/gallery-headless" >"$out/headless.txt"
sed '/^ads: listen rewarded$/q' "$out/headless.txt" >"$out/headless-startup.txt"
sed '/^ads: listen rewarded$/q' "$out/report.txt" >"$out/window-startup.txt"
grep -qx 'scene: 2' "$out/window-startup.txt" || { echo "window_smoke: no trace of the main scene" >&2; exit 1; }
diff "$out/headless-startup.txt" "$out/window-startup.txt" >&2 || { echo "window_smoke: the window's trace differs" >&2; exit 1; }
grep -qx '/Main/Panels/s3: shown' "$out/report.txt" || { echo "window_smoke: the mod page is not shown" >&2; exit 1; }
grep -qx '/Main/Panels/s2: hidden' "$out/report.txt" || { echo "window_smoke: the list is still shown" >&2; exit 1; }
"$check" --size 540x960 "$out/window.png"
