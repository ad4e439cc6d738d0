# Sourced by tools/test and tools/run: when no DISPLAY is set, starts Xvfb on a free
# display number and exports DISPLAY; the caller stops it by $xvfb_pid.
xvfb_pid=""
start_virtual_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 90 189); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
        xvfb_pid=""
    done
    return 1
}
