# Sourced by tools/test, tools/run and tools/wine-run: when no DISPLAY is set, starts Xvfb on a free
# display number and exports DISPLAY; the caller stops it by $xvfb_pid.
xvfb_pid=""
start_virtual_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    start_own_virtual_display
}

# start_own_virtual_display: starts an Xvfb whatever DISPLAY says. Xvfb picks a free display
# number itself, so that runs and programs starting side by side never take the same one.
start_own_virtual_display() {
    local numbers n
    numbers=$(mktemp) || return 1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        n=$(head -n1 "$numbers")
        [ -n "$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numbers"
    if [ -z "$n" ]; then
        kill "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        return 1
    fi
    export DISPLAY=":$n"
}
