#!/bin/bash
# End-to-end test of the real program in a real X server (Xvfb), driven as a student would drive it:
# keys and clicks at the designed positions, a screenshot, and the exit status at the end. The quiz
# scenarios answer the admission quizzes as a screen reader user would, through the accessibility bus
# (AT-SPI), with quiz_driver.py.
#
# usage: e2e.sh PROGRAM CLOSE_WINDOW_TOOL OUTPUT_DIR SCENARIO [PROGRAM ARGUMENTS...]
# Scenarios: work0-absorption, work1-emission, keyboard-only, quiz0-pass, quiz1-pass, quiz-fail-then-pass,
# quiz-quit, quiz0-keyboard.
# Every wait is bounded and the whole run is bounded by ctest's timeout; the trap leaves no process behind.
set -u

# The test adopts what its children leave behind (the accessibility bus starts daemons that leave their
# parents), so that the cleanup finds every process of the run among its own children.
if [ -z "${XRAY_E2E_SUBREAPER:-}" ]; then
    export XRAY_E2E_SUBREAPER=1
    exec /usr/bin/python3 -c '
import ctypes, sys, os
PR_SET_CHILD_SUBREAPER = 36  # kept across exec
ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
os.execv("/bin/bash", ["bash"] + sys.argv[1:])' "$0" "$@"
fi

PROGRAM=$1
CLOSE_WINDOW=$2
OUT=$3
SCENARIO=$4
shift 4
mkdir -p "$OUT"
rm -f "$OUT/$SCENARIO.png" "$OUT/$SCENARIO"-*.png  # every picture left is one of this run

APP_PID=""
XVFB_PID=""
DRIVER_PID=""
BUS_PID=""
LAUNCHER_PID=""
RUNTIME_DIR=""

# children_of PID: sets CHILDREN to the live processes whose parent is PID, read from /proc so that the
# search itself starts no process.
children_of() {
    CHILDREN=()
    local parent=$1 stat fields
    for stat in /proc/[0-9]*/stat; do
        { read -r fields <"$stat"; } 2>/dev/null || continue
        fields=${fields##*) }  # past the command name, which may hold blanks
        set -- $fields         # state, parent id, ...
        [ "$2" = "$parent" ] && [ "$1" != Z ] && CHILDREN+=("${stat//[!0-9]/}")
    done
}

cleanup() {
    trap '' TERM INT HUP  # the cleanup itself runs to its end
    [ -n "$DRIVER_PID" ] && kill "$DRIVER_PID" 2>/dev/null
    [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
    [ -n "$LAUNCHER_PID" ] && kill "$LAUNCHER_PID" 2>/dev/null
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    # Then whatever else is still a child of this test: the started ones not yet gone, and the adopted.
    local signal
    for signal in TERM TERM KILL; do
        children_of $$
        [ ${#CHILDREN[@]} -eq 0 ] && break
        kill -s "$signal" "${CHILDREN[@]}" 2>/dev/null
        sleep 0.3
    done
    wait 2>/dev/null
    [ -n "$RUNTIME_DIR" ] && rm -rf "$RUNTIME_DIR"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP


fail() {
    echo "FAIL ($SCENARIO): $*" >&2
    if [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
        wait "$APP_PID"
        echo "the program had ended with status $?; its error output:" >&2
        cat "$OUT/$SCENARIO-stderr.txt" >&2
    fi
    [ -n "${DISPLAY:-}" ] && import -window root "$OUT/$SCENARIO-failure.png" 2>/dev/null &&
        echo "screen at the failure: $OUT/$SCENARIO-failure.png" >&2
    exit 1
}

# ---- the X server ---------------------------------------------------------------------------------------
# Each run has an X server of its own, on a display number drawn at random; the server's lock file decides
# between runs that draw the same number at the same time, so the display counts only when its lock file
# names our server and the server answers.
start_xvfb() {
    local n=$((100 + RANDOM % 800))
    # -noreset: the probe below must not make the server reset when it disconnects.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
        if [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$XVFB_PID" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
            DISPLAY=":$n"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    return 1
}
DISPLAY=""
for _ in 1 2 3 4 5; do
    start_xvfb && break
done
[ -n "$DISPLAY" ] || fail "Xvfb did not start"
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

# ---- helpers --------------------------------------------------------------------------------------------
# wait_window TITLE: prints the id of the visible window with exactly this title, within 15 seconds.
wait_window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$APP_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_gone ID: waits until the window is no longer visible.
wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

# window_origin ID: sets WX and WY to the window's top-left corner on the screen.
window_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WX=$X
    WY=$Y
}

# focus ID: gives the window the keyboard focus (no window manager does it here).
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
}

# click ID X Y: a left click at (X, Y) of the window's client area.
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
    sleep 0.2
}

key() {
    xdotool key "$@"
    sleep 0.2
}

# colours ID X Y W H: the colours in a rectangle of the window's client area, as "#RRGGBB count" lines.
colours() {
    window_origin "$1"
    import -window root -crop "$4x$5+$((WX + $2))+$((WY + $3))" +repage "$OUT/crop.png" &&
        convert "$OUT/crop.png" -format %c histogram:info:- |
        sed -E 's/^ *([0-9]+):.*(#[0-9A-F]{6}).*/\2 \1/'
}

count_of() {  # count_of COLOUR < colours
    awk -v c="$1" '$1 == c { print $2; found = 1 } END { if (!found) print 0 }'
}

# start_buses: a private session bus and, on it, the accessibility bus on which Qt's AT-SPI bridge and
# quiz_driver.py meet. Private, so that the program neither starts a session bus of its own that outlives
# the test nor shows itself to the screen reader of a desktop that runs the tests.
start_buses() {
    RUNTIME_DIR=$(mktemp -d /tmp/xray-e2e.XXXXXX)  # short: the buses' sockets go here
    export XDG_RUNTIME_DIR=$RUNTIME_DIR
    export GSETTINGS_BACKEND=memory  # no settings daemon to be started on the bus
    dbus-daemon --session --nofork --nopidfile --print-address=6 6>"$RUNTIME_DIR/address" >/dev/null 2>&1 &
    BUS_PID=$!
    for _ in $(seq 100); do
        [ -s "$RUNTIME_DIR/address" ] && break
        sleep 0.1
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$RUNTIME_DIR/address")
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$OUT/$SCENARIO-at-spi.txt" 2>&1 &
    LAUNCHER_PID=$!
    local up=""
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1; then
            up=1
            break
        fi
        sleep 0.1
    done
    [ -n "$up" ] || fail "the accessibility bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# drive STEP ARGUMENT: one step of quiz_driver.py (see there); a failed step fails the scenario.
drive() {
    /usr/bin/python3 "$(dirname "$0")/quiz_driver.py" "$OUT" "$SCENARIO" "$@" &
    DRIVER_PID=$!
    wait "$DRIVER_PID"  # a signal to the test interrupts this wait, unlike a foreground command
    local status=$?
    DRIVER_PID=""
    [ "$status" -eq 0 ] || fail "quiz_driver.py $* failed"
}

start_program() {
    start_buses
    "$PROGRAM" "$@" >"$OUT/$SCENARIO-stdout.txt" 2>"$OUT/$SCENARIO-stderr.txt" &
    APP_PID=$!
}

# finish: the program must have ended by itself with status 0.
expect_exit() {
    local expected=$1
    for _ in $(seq 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
    wait "$APP_PID"
    local status=$?
    APP_PID=""
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# expect_exit_without_window STATUS TITLE: the program ends by itself with STATUS and never shows TITLE.
expect_exit_without_window() {
    for _ in $(seq 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        [ -z "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null)" ] || fail "the window '$2' appeared"
        sleep 0.1
    done
    expect_exit "$1"
}

# ---- the steps a student takes --------------------------------------------------------------------------
close_about_with_enter() {
    local about
    about=$(wait_window "О программе ") || fail "no About box"
    focus "$about"
    key Return
    wait_gone "$about" || fail "Enter did not close the About box"
}

choose_work() {  # choose_work 0|1
    local chooser
    chooser=$(wait_window "Выбор работы") || fail "no work chooser"
    focus "$chooser"
    if [ "$1" -eq 0 ]; then
        click "$chooser" 30 30  # the first item of "Работа"
    fi
    click "$chooser" 122 108  # "Выбрать"
    wait_gone "$chooser" || fail "the chooser did not close"
}

# choose_work0_by_keys: work 0 in the chooser, from the keyboard alone.
choose_work0_by_keys() {
    local chooser
    chooser=$(wait_window "Выбор работы") || fail "no work chooser"
    focus "$chooser"
    key Up      # from "Тормозное ..." to "Характеристические ..."
    key Tab     # to "Выбрать"
    key Return
    wait_gone "$chooser" || fail "the chooser did not close"
}

MAIN_TITLE="Моделирование спектров излучения и поглощения"

# plot_and_check ID: presses "Получить" and checks the plot pane: a red curve on white with blue axes.
plot_and_check() {
    local main=$1
    focus "$main"
    click "$main" 81 167  # "Получить" (GroupBox1 at 3,85 in Panel1; the button at 28,72 in it)
    check_plot "$main"
}

# plot_by_keys_and_check ID: the same, with "Получить" pressed from the keyboard.
plot_by_keys_and_check() {
    local main=$1
    focus "$main"
    key Tab Tab  # spectrum type -> element -> "Получить"
    key space
    check_plot "$main"
}

check_plot() {
    local main=$1
    sleep 0.5
    local c
    c=$(colours "$main" 171 21 384 335)
    local red blue white
    red=$(count_of "#FF0000" <<<"$c")
    blue=$(count_of "#0000FF" <<<"$c")
    white=$(count_of "#FFFFFF" <<<"$c")
    echo "plot pane: $red red, $blue blue, $white white pixels"
    [ "$red" -gt 300 ] || fail "no red curve in the plot ($red red pixels)"
    [ "$blue" -gt 300 ] || fail "no blue axes in the plot ($blue blue pixels)"
    [ "$white" -gt 80000 ] || fail "the plot is not on white ($white white pixels)"
}

close_main() {
    "$CLOSE_WINDOW" "$1" || fail "could not ask the main window to close"
}

# ---- scenarios -------------------------------------------------------------------------------------------
scenario_work0-absorption() {
    start_program "$@"
    close_about_with_enter
    choose_work 0
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window"
    plot_and_check "$main"
    import -window root "$OUT/$SCENARIO.png"
    close_main "$main"
    expect_exit 0
}

scenario_work1-emission() {
    start_program "$@"
    close_about_with_enter
    choose_work 1
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window"
    plot_and_check "$main"
    import -window root "$OUT/$SCENARIO.png"
    close_main "$main"
    expect_exit 0
}

# The whole flow from the keyboard alone, in the windows' tab order: About box, chooser (work 0), the bench
# (plot, main cursor, zoom, zoom cursor). The cursors show as pink columns (green XOR white) where the
# keys put them.
scenario_keyboard-only() {
    start_program "$@"
    close_about_with_enter
    choose_work0_by_keys
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window"
    focus "$main"
    key Tab Tab  # spectrum type -> element -> "Получить"
    key space
    key Tab Tab  # "Увеличить" -> the main cursor's scroll bar
    for _ in $(seq 20); do xdotool key Right; done
    sleep 0.3
    key shift+Tab  # back to "Увеличить"
    key space
    key Tab Tab    # the main cursor's bar -> the zoom cursor's bar
    for _ in $(seq 30); do xdotool key Right; done
    sleep 0.5
    import -window root "$OUT/$SCENARIO.png"
    local main_column zoom_column
    main_column=$(colours "$main" $((171 + 10 + 20)) 40 1 280)
    zoom_column=$(colours "$main" $((560 + 10 + 30)) 40 1 280)
    [ "$(count_of "#FF7FFF" <<<"$main_column")" -gt 200 ] || fail "the main cursor is not at offset 20: $main_column"
    [ "$(count_of "#FF7FFF" <<<"$zoom_column")" -gt 200 ] || fail "the zoom cursor is not at offset 30: $zoom_column"
    [ "$(count_of "#FF0000" <<<"$(colours "$main" 560 20 181 335)")" -gt 50 ] || fail "no zoomed curve"
    close_main "$main"
    expect_exit 0
}

# The admission quizzes, with no command-line argument, answered through the accessibility bus.
scenario_quiz0-pass() {
    start_program "$@"
    close_about_with_enter
    choose_work 0
    drive pass 0
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window after the quiz"
    drive main absorption
    plot_and_check "$main"
    import -window root "$OUT/$SCENARIO.png"
    close_main "$main"
    expect_exit 0
}

scenario_quiz1-pass() {
    start_program "$@"
    close_about_with_enter
    choose_work 1
    drive pass 1
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window after the quiz"
    drive main emission
    plot_and_check "$main"
    import -window root "$OUT/$SCENARIO.png"
    close_main "$main"
    expect_exit 0
}

# The bremsstrahlung quiz once wrong (a wrong letter on a picture question), then right: the pictures have
# moved by then, and the driver finds them afresh.
scenario_quiz-fail-then-pass() {
    start_program "$@"
    close_about_with_enter
    choose_work 1
    drive fail 1
    drive pass 1
    local main
    main=$(wait_window "$MAIN_TITLE") || fail "no main window after the quiz"
    drive main emission
    close_main "$main"
    expect_exit 0
}

scenario_quiz-quit() {
    start_program "$@"
    close_about_with_enter
    choose_work 0
    drive quit 0
    expect_exit_without_window 0 "$MAIN_TITLE"
}

# The characteristic-spectra quiz passed from the keyboard alone: quiz_driver.py reads the screen through
# the accessibility bus but acts only by keys. Giving a new window the focus stands in for the window
# manager that the test's X server lacks.
scenario_quiz0-keyboard() {
    start_program "$@"
    close_about_with_enter
    choose_work0_by_keys
    local quiz main
    quiz=$(wait_window "Вопросы") || fail "no quiz"
    focus "$quiz"
    drive keys 0
    main=$(wait_window "$MAIN_TITLE") || fail "no main window after the quiz"
    drive main absorption
    plot_by_keys_and_check "$main"
    import -window root "$OUT/$SCENARIO.png"
    close_main "$main"
    expect_exit 0
}

declare -F "scenario_$SCENARIO" >/dev/null || fail "unknown scenario"
"scenario_$SCENARIO" "$@"
echo "PASS ($SCENARIO)"
