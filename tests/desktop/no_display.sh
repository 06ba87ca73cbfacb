#!/bin/bash
# What the program is given for its window system is checked before Qt sees it.
# Without a reachable display, or with a platform that cannot start, the program says so in one line and
# exits with status 1 (never Qt's abort and its many lines). A scale setting outside 0.5-8 is ignored with
# a one-line warning, and the program runs (here on the offscreen platform) instead of crashing.
# usage: no_display.sh PROGRAM
set -u
PROGRAM=$1
fail() { echo "FAIL ($1): $2"; exit 1; }

# check DESCRIPTION [VAR=VALUE...] [-- ARGUMENT...]: one line that names the cause, status 1.
check() {
    local description=$1
    shift
    local vars=() err status
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE=en "${vars[@]}" \
          timeout 20 "$PROGRAM" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "$description" "exit status $status: $err"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$description" "not one line: $err"
    grep -q "no display found" <<<"$err" && grep -q "xvfb-run" <<<"$err" || fail "$description" "unclear message: $err"
    echo "$description: $err"
}
check "no DISPLAY"
check "unreachable DISPLAY" DISPLAY=:31999
check "X11 platform asked for" QT_QPA_PLATFORM=xcb
check "unreachable -display" -- -display :31987
check "unreachable -display over a set DISPLAY" DISPLAY=:31999 -- -display :31987
check "unknown -platform" -- -platform bogus
check "unknown QT_QPA_PLATFORM" QT_QPA_PLATFORM=bogus
check "Wayland without a compositor" QT_QPA_PLATFORM=wayland
check "Wayland asked for by -platform" -- -platform wayland
check "a control character in the platform" $'QT_QPA_PLATFORM=bo\ngus'
# In the user's language: Russian where no language is set.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG \
      timeout 20 "$PROGRAM" -platform bogus 2>&1 >/dev/null)
grep -q "^xray-spectra: дисплей не найден (оконную систему «bogus» запустить не удалось)" <<<"$err" ||
    fail "Russian" "$err"

# scale VARIABLE VALUE: the warning first, then the program runs until it is stopped (status 124 of
# timeout; a crash would give 128 + its signal). On a slow machine it may be stopped before it has
# painted, which can only let a crash go unseen, never fail a sound program.
scale() {
    local variable=$1 value=$2 err status
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
          LANGUAGE=en "$variable=$value" timeout 4 "$PROGRAM" -platform offscreen 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 124 ] || fail "$variable=$value" "exit status $status: $err"
    grep -q -x -F "xray-spectra: $variable=$value is ignored: a scale is a number from 0.5 to 8" <<<"$err" ||
        fail "$variable=$value" "no warning: $err"
    echo "$variable=$value: $(head -1 <<<"$err")"
}
for value in -1 0 0.49 nan inf 1e308 100 8.01 abc 2x; do scale QT_SCALE_FACTOR "$value"; done
for value in "0" "1;-1" "DP-1=nan" "HDMI-1=2;DP-1=100"; do scale QT_SCREEN_SCALE_FACTORS "$value"; done

# Sound values pass without a word.
err=$(env -u DISPLAY QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS="DP-1=1.5;0.5" LANGUAGE=en \
      timeout 4 "$PROGRAM" -platform offscreen 2>&1 >/dev/null)
! grep -q "is ignored" <<<"$err" || fail "sound scales" "$err"
echo "sound scales: no warning"
