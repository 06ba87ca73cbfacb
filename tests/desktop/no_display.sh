#!/bin/bash
# Without a reachable display the program says so in one line and exits with status 1.
# usage: no_display.sh PROGRAM
set -u
PROGRAM=$1
check() {  # check DESCRIPTION ENV...
    local description=$1
    shift
    local err status
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$PROGRAM" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL ($description): exit status $status"; exit 1; }
    [ "$(wc -l <<<"$err")" -eq 1 ] || { echo "FAIL ($description): not one line: $err"; exit 1; }
    grep -q "no display found" <<<"$err" && grep -q "xvfb-run" <<<"$err" ||
        { echo "FAIL ($description): unclear message: $err"; exit 1; }
    echo "$description: $err"
}
check "no DISPLAY"
check "unreachable DISPLAY" DISPLAY=:31999
check "X11 platform asked for" QT_QPA_PLATFORM=xcb
