#!/usr/bin/env bash
# The keyboard alone, in the real program in a real X server: as the window opens, the tree's
# Age has the focus with its text selected, so a number typed at once replaces it and draws;
# Shift+F10 and the Menu key open the drawing area's menu at the area's corner; a drawing that
# Esc stops puts a note over the area's corner.
#
# usage: focus-and-menu-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

xs_begin "$@"

# --- The first focus ------------------------------------------------------------------------------
xs_focus_main
xdotool type 5
xs_expect_area "5 typed as the window opened" "$(xs_render tree-5.png tree --age 5)"

# --- The keyboard's menu --------------------------------------------------------------------------
for keys in shift+F10 Menu; do
    xdotool key "$keys"
    xs_wait_window '^recursive-figures$'
    corner=$(xwininfo -id "$XS_FOUND" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd ' ')
    read -r mx my <<<"$corner"
    [ "$mx" -ge "$AX" ] && [ "$mx" -le $((AX + 8)) ] && [ "$my" -ge "$AY" ] && [ "$my" -le $((AY + 8)) ] ||
        xs_fail "$keys: the menu stands at ($mx, $my), not at the area's corner ($AX, $AY)"
    xdotool key Escape
    xs_wait_window_gone '^recursive-figures$'
    xs_focus_main
    xs_note "$keys: the area's menu at ($mx, $my)"
done

# --- The note over a stopped figure ---------------------------------------------------------------
xs_set_field SpinEdit3 359
xs_set_field SpinEdit4 1
xs_set_field SpinEdit5 3
xs_set_field SpinEdit7 5
xs_set_field SpinEdit2 24
xs_pointer_away
sleep 0.2
xdotool key Escape
tries=0
until read -r tx ty < <(xs_tooltips) && [ -n "${ty:-}" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || xs_fail "no note within 5 s of Esc"
    sleep 0.1
done
[ "$tx" -ge "$AX" ] && [ "$tx" -le $((AX + 8)) ] && [ "$ty" -ge "$AY" ] && [ "$ty" -le $((AY + 8)) ] ||
    xs_fail "the note stands at ($tx, $ty), not at the area's corner ($AX, $AY)"
xs_note "Esc: a note at ($tx, $ty)"

xs_end
echo "PASS"
