#!/bin/sh
# Windows started at the same moment each get a virtual X display of their own, while another X
# server holds :99 (the number xvfb-run tries first): every window opens, draws its first frame
# at its size, and no two share a display.
# usage: virtual_displays.sh MODSHELF PNG_CHECK OUT_DIR
set -eu
modshelf=$1
check=$2
out=$3
. "$(dirname "$0")/window_run.sh"
window_run virtual_displays "$out"
mkfifo "$out/held"
# The other program's server on :99, unless one is there already; its ready signal is awaited.
other=""
if [ ! -e /tmp/.X11-unix/X99 ]; then
    Xvfb :99 -displayfd 3 -nolisten tcp 3>"$out/held" 2>"$out/other.log" &
    other=$!
    read -r _ <"$out/held" || true
fi
trap '[ -z "$other" ] || kill "$other" 2>/dev/null || true' EXIT
[ -e /tmp/.X11-unix/X99 ] || { echo "virtual_displays: no X server could be had on :99:" >&2; cat "$out/other.log" >&2; exit 1; }

windows=6
pids=""
i=1
while [ "$i" -le "$windows" ]; do
    size=$((200 + 20 * i))x$((300 + 20 * i))
    (
        status=0
        sh "$virtual_display" sh -c 'echo "$DISPLAY" >"$1/display-$2"; shift 2; exec "$@"' sh "$out" "$i" \
            "$modshelf" --language English --window-size "$size" --data "$out/data-$i" --gallery "$out/gallery-$i" \
            --quit-after-frames 1 --window-shot "$out/window-$i.png" >"$out/window-$i.txt" 2>&1 || status=$?
        echo "$status $size" >"$out/status-$i"
    ) &
    pids="$pids $!"
    i=$((i + 1))
done
for pid in $pids; do wait "$pid"; done
trap - EXIT
[ -z "$other" ] || kill "$other"

failed=0
i=1
while [ "$i" -le "$windows" ]; do
    read -r status size <"$out/status-$i"
    display=$(cat "$out/display-$i" 2>/dev/null || echo none)
    echo "window $i: display $display, exit $status"
    if [ "$status" -ne 0 ]; then
        echo "virtual_displays: window $i on $display failed:" >&2
        cat "$out/window-$i.txt" >&2
        failed=1
    elif ! "$check" --size "$size" "$out/window-$i.png"; then
        echo "virtual_displays: window $i drew no $size frame" >&2
        failed=1
    fi
    [ "$display" != ":99" ] || { echo "virtual_displays: window $i was put on :99, which another server holds" >&2; failed=1; }
    i=$((i + 1))
done
shared=$(cat "$out"/display-* | sort | uniq -d)
[ -z "$shared" ] || { echo "virtual_displays: windows shared a display: $shared" >&2; failed=1; }
exit "$failed"
