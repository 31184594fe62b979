# Sourced by the window benchmarks: start_virtual_display WIDTHxHEIGHT starts Xvfb with a screen
# of that size on a display number it picks itself, waits for it to be ready (Xvfb writes the
# number to the descriptor -displayfd names once it accepts clients) and exports DISPLAY;
# stop_virtual_display ends it. No lock files are raced for, as `xvfb-run -a` does.
start_virtual_display() {
    _vd_ready=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$_vd_ready" 2>/dev/null &
    _vd_pid=$!
    _vd_tries=0
    while ! grep -q '^[0-9][0-9]*$' "$_vd_ready" 2>/dev/null; do
        if ! kill -0 "$_vd_pid" 2>/dev/null || [ "$_vd_tries" -ge 100 ]; then
            echo "virtual_display: Xvfb did not start (screen $1)" >&2
            rm -f "$_vd_ready"
            return 1
        fi
        _vd_tries=$((_vd_tries + 1))
        sleep 0.1
    done
    DISPLAY=:$(head -n 1 "$_vd_ready")
    export DISPLAY
    rm -f "$_vd_ready"
}

stop_virtual_display() {
    [ -n "${_vd_pid:-}" ] || return 0
    kill "$_vd_pid" 2>/dev/null || true
    wait "$_vd_pid" 2>/dev/null || true
    _vd_pid=
}
