#!/bin/sh
# Runs a command on a virtual X display of its own and exits with the command's status.
# Xvfb picks a free display number itself and writes it to us once it accepts connections
# (-displayfd): no number is guessed, so an X server already on some number, or one started at the
# same moment by another program, cannot take the display from the command. The server is stopped
# however the command ends, and only clients holding its random cookie may use it.
# usage: virtual_display.sh [--screen WIDTHxHEIGHT] COMMAND [ARGS...]   (screen default 1280x1024)
set -eu
usage="usage: virtual_display.sh [--screen WIDTHxHEIGHT] COMMAND [ARGS...]"
screen=1280x1024
if [ "${1:-}" = --screen ]; then
    [ $# -ge 2 ] || { echo "virtual_display: --screen needs WIDTHxHEIGHT; $usage" >&2; exit 2; }
    screen=$2
    shift 2
fi
printf '%s\n' "$screen" | grep -Eqx '[1-9][0-9]*x[1-9][0-9]*' || {
    echo "virtual_display: the screen must be WIDTHxHEIGHT in pixels, e.g. 1280x1024, not '$screen'" >&2
    exit 2
}
[ $# -gt 0 ] || { echo "virtual_display: no command given; $usage" >&2; exit 2; }
for tool in Xvfb:xvfb xauth:xauth; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || {
        echo "virtual_display: ${tool%%:*} is missing (Debian package ${tool#*:})" >&2
        exit 2
    }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX")
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads every cookie of its -auth file whatever display the entry names; the clients'
# entry for the real number is added once the server has told it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/auth"
xauth -q -f "$dir/auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$dir/ready"
# -noreset: by default the server starts afresh whenever its last client leaves, and a client
# connecting meanwhile is refused (a helper that connects and goes, then the app).
Xvfb -displayfd 3 -noreset -auth "$dir/auth" -nolisten tcp -screen 0 "${screen}x24" 3>"$dir/ready" \
    2>"$dir/server.log" &
server=$!
# The number arrives when the server is ready; end of file before it means the server is gone.
number=""
read -r number <"$dir/ready" || true
case $number in
    '' | *[!0-9]*)
        echo "virtual_display: Xvfb did not start a display; it said:" >&2
        cat "$dir/server.log" >&2
        exit 1
        ;;
esac
xauth -q -f "$dir/auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
status=0
DISPLAY=:$number XAUTHORITY=$dir/auth "$@" || status=$?
if ! kill -0 "$server" 2>/dev/null; then
    echo "virtual_display: the X server of :$number ended before the command; it said:" >&2
    cat "$dir/server.log" >&2
    server=""
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
