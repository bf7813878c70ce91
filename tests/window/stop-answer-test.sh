#!/usr/bin/env bash
# A tree of long lines (LeftAngle 90, RightAngle 90, RND 10000, Height 120 at Age 24) in the real
# window: during its drawing Esc, a new press, a page switch and closing the window are each
# answered within about a frame. Esc: the area stops changing within 50 ms; a new press (Age
# typed as 1): the area shows the new tree within 100 ms; a tab click: the other page shows
# within 100 ms; closing: the program has ended within 200 ms (a sanitizer build, which checks
# for leaks on its way out, is given 3 s). Every figure is printed, and a miss fails the test at
# its end, after the others have been measured. Each answer is timed on the first tree of a
# fresh start, 0.2 s into its drawing. SCALE multiplies the bounds but the close's (a sanitizer
# build's program answers a few times slower).
#
# usage: stop-answer-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR [CLOSE_MS [SCALE]]
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"
# Each answer is timed on a fresh start, so the program is started here rather than by xs_begin.
xs_arguments "$@"
CLOSE_MS=${5:-200}
SCALE=${6:-1}
ESC_MS=$((50 * SCALE)) PRESS_MS=$((100 * SCALE)) SWITCH_MS=$((100 * SCALE))

LONG=(--left 90 --right 90 --rnd 10000 --height 120)
MISSED=()

missed() {
    echo "MISSED: $*" >&2
    MISSED+=("$*")
}

# The program afresh with the long lines' fields and "-24" typed in Age, so that taking the sign
# away ("Home Delete") draws the first tree of a start, the same each time: every answer below
# is timed on that tree, 0.2 s into its drawing.
fresh_start() {
    if [ -n "$XS_PROGRAM_PID" ]; then
        xs_end 30
    fi
    xs_start_program
    xs_pointer_away
    FACE=$(xs_pixel 30 400)
    xs_wait_page 2
    xs_set_field SpinEdit3 90
    xs_set_field SpinEdit4 90
    xs_set_field SpinEdit5 10000
    xs_set_field SpinEdit7 120
    # "-", "-2", "-24" read as Ages below 1, which only clear and use no random numbers.
    xs_click_field SpinEdit2
    xdotool key ctrl+a minus type 24
    xdotool key Home
    # No tooltip over the area while it is watched.
    xs_pointer_away
    sleep 1
}

# The input that draws the tree, then 0.2 s of drawing, then the line that the probe times from.
DRAW='xdotool key Delete; sleep 0.2; echo now; '

xs_start_xvfb
fresh_start
whole=$(xs_render whole.png tree --age 24 "${LONG[@]}")

# --- Esc --------------------------------------------------------------------------------------
answer=$("$PROBE" settle "$AX" "$AY" "$AW" "$AH" 1500 --run "$DRAW xdotool key Escape" --within $ESC_MS) ||
    missed "Esc: the area still changed later than $ESC_MS ms after the key ($answer)"
xs_note "Esc: $answer"
# Cleared, then at least one frame of the growing tree.
grep -q '; \([2-9]\|[1-9][0-9][0-9]*\) changes before' <<<"$answer" || xs_fail "the tree did not grow before Esc ($answer)"
# A drawing that went on would go on changing the area past the bound above; the part of the
# tree still to come when Esc stopped it may change no pixel, so the whole tree may show.
"$PROBE" expect "$AX" "$AY" "$AW" "$AH" "$whole" --timeout 0 >/dev/null 2>&1 &&
    xs_note "Esc: what was drawn already shows the whole tree"

# --- A new press ----------------------------------------------------------------------------------
# Age typed as 1 while the tree grows; Age 1 uses no random numbers, so its tree is known.
fresh_start
small=$(xs_render small.png tree --age 1 "${LONG[@]}")
answer=$("$PROBE" expect "$AX" "$AY" "$AW" "$AH" "$small" --run "$DRAW xdotool key ctrl+a 1" --within $PRESS_MS --timeout 10) ||
    missed "a new press: the Age 1 tree was not shown within $PRESS_MS ms ($answer)"
xs_note "a new press during the drawing: $answer"

# --- A page switch --------------------------------------------------------------------------------
fresh_start
answer=$(xs_timed_tab_click "$DRAW" $SWITCH_MS) ||
    missed "a page switch: the other page did not show within $SWITCH_MS ms ($answer)"
xs_note "a page switch during the drawing: $answer"

# --- Closing --------------------------------------------------------------------------------------
fresh_start
xdotool key Delete
sleep 0.2
start=$(date +%s%N)
"$PROBE" close "$XS_WINDOW" || xs_fail "could not send the close message"
tries=0
while xs_program_running; do
    tries=$((tries + 1))
    [ $tries -lt 6000 ] || xs_fail "the program still runs 30 s after its window was closed"
    sleep 0.005
done
took=$((($(date +%s%N) - start) / 1000000))
XS_STATUS=0
wait "$XS_PROGRAM_PID" || XS_STATUS=$?
XS_PROGRAM_PID=
[ "$XS_STATUS" = 0 ] || { cat "$WORK/program.err" >&2; xs_fail "the program ended with status $XS_STATUS"; }
xs_check_program_stderr
[ "$took" -le "$CLOSE_MS" ] || missed "closing: the program ended $took ms after the close message, not within $CLOSE_MS ms"
xs_note "closing during the drawing: the program ended $took ms after the close message"

if [ ${#MISSED[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${MISSED[@]}" >&2
    exit 1
fi
echo "PASS"
