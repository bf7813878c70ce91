#!/usr/bin/env bash
# Long drawings in the real window, driven by real X input events: the slowest tree stops on
# Esc and the window answers a tab click at once; a tree pressed after the stopped one is the
# second press of figure-render, as if the first had been drawn to its end; holding Up on a
# deep tree leaves no backlog of steps behind, and the last step is drawn whole with the random
# sequence moved on by every step; closing the window during a drawing ends the program.
#
# The times allowed are generous margins for a behaviour, not speed goals: with a command on
# the window's thread each of these waits took seconds.
#
# SCALE multiplies those times (a sanitizer build's program answers a few times slower).
#
# usage: long-drawing-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR [SCALE]
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

# The slowest tree found at Age 24: a whole tree folded into one small patch.
SLOW=(--left 359 --right 1 --rnd 3 --height 5)

# Types Age N so that only the last change draws a tree: "-", "-2", "-24" read as Ages below
# 1, which only clear and use no random numbers; taking away the sign leaves "24".
set_age_once() {
    xs_click_field SpinEdit2
    xdotool key ctrl+a minus type "$1"
    xdotool key Home Delete
}

# Whether the drawing area shows exactly this image now.
area_shows() {
    "$PROBE" expect "$AX" "$AY" "$AW" "$AH" "$1" --timeout 0 2>/dev/null
}

xs_begin "$@"
SCALE=${5:-1}

# The slowest tree's LeftAngle, RightAngle, RND and Height.
xs_set_field SpinEdit3 359
xs_set_field SpinEdit4 1
xs_set_field SpinEdit5 3
xs_set_field SpinEdit7 5

# --- Esc stops the slowest tree ----------------------------------------------------------------
set_age_once 24
sleep 0.1
xdotool key Escape
xs_pointer_away
# What the stopped drawing drew stays, and no more is drawn.
sleep 0.5
"$PROBE" grab "$AX" "$AY" "$AW" "$AH" "$WORK/stopped.png" || xs_fail "could not grab the area"
sleep 0.5
area_shows "$WORK/stopped.png" || xs_fail "the figure still changes after Esc"
"$PROBE" expect-fill "$AX" "$AY" "$AW" "$AH" FFFFFF --timeout 0 2>/dev/null &&
    xs_fail "the area is blank white after Esc: the figure drawn so far is gone"
area_shows "$(xs_render slow-press1.png tree --age 24 "${SLOW[@]}")" &&
    xs_fail "the whole tree is shown: Esc did not stop it"
xs_note "Esc: the figure stays as far as drawn, and nothing more is drawn"

# A tab click is answered at once.
answer=$(xs_timed_tab_click "" $((100 * SCALE))) ||
    xs_fail "the tab click after Esc was not answered within $((100 * SCALE)) ms ($answer)"
xs_note "tab click after Esc: $answer"
xs_pointer_away
xs_wait_page 1

# The next tree goes on with the sequence where the whole stopped tree would have left it.
xs_show_page 2
xs_click_button SpeedButton2
xs_pointer_away
xs_expect_area "the button after Esc" "$(xs_render slow-press2.png tree --age 24 "${SLOW[@]}" --press 2)"

# --- Holding Up on a deep tree --------------------------------------------------------------------
# From Age 14 the held key (the server's repeat: 660 ms, then 25 a second) steps up to the bound
# 24 within about a second, every step overtaking the tree before it; at 24 Up changes nothing.
set_age_once 14
xdotool keydown Up
sleep 2
# No backlog: the next key, Tab, moves the focus to LeftAngle, whose selected text shows at once.
answer=$("$PROBE" expect-change "$(xs_panel_x 2)" "$(xs_panel_y $((XS_ROW[SpinEdit3] + 3)))" 40 16 \
    --run "xdotool keyup Up key Tab" --within $((200 * SCALE)) --timeout 10) ||
    xs_fail "the window did not answer within $((200 * SCALE)) ms of the release ($answer)"
xs_note "released after 2 s: $answer"
xs_pointer_away
# Presses so far: the stopped tree, the button, Age 14, then Ages 15 to 24.
xs_expect_area "held Up, the last step" \
    "$(xs_render held-up.png tree --age 24 "${SLOW[@]}" --before 24,24,14,15,16,17,18,19,20,21,22,23)"

# --- Closing during a drawing -----------------------------------------------------------------------
xs_click_button SpeedButton2
sleep 0.1
# A sanitizer build checks for leaks on its way out: 3 s leaves room for that.
xs_end 3
xs_note "closed during a drawing: the program ended"
echo "PASS"
