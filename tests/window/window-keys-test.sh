#!/usr/bin/env bash
# The window's ways about, in the real program in a real X server: F5 draws the page shown as its
# button would; Ctrl+Tab and Ctrl+PageDown
# go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the previous one, from a field and from
# a page without any, wrapping around at both ends, and leaving a page erases its figure; in a
# window too narrow for the tab row, its arrows bring every tab into reach of the mouse; the
# fields say what they mean in their tooltip, the capped ones their range too, and these put up
# a tip within their panel when a typed or stepped value is held at a bound.
#
# usage: window-keys-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

# Waits (bounded) for a tooltip whose top edge lies within the rows of the panel from $2 to $3.
expect_tooltip() {
    local what=$1 top=$(( WY + 20 + $2 )) bottom=$(( WY + 20 + $3 )) tries=0 x y
    while :; do
        while read -r x y; do
            [ -n "$y" ] && [ "$y" -ge "$top" ] && [ "$y" -le "$bottom" ] && { xs_note "$what: a tip at ($x, $y)"; return 0; }
        done < <(xs_tooltips)
        tries=$((tries + 1))
        [ $tries -lt 100 ] || xs_fail "$what: no tip between rows $2 and $3 of the panel within 10 s (tips: $(xs_tooltips | paste -sd ','))"
        sleep 0.1
    done
}

# Every tip shown lies within the field panel's columns, off the drawing area beside it.
tips_within_field_panel() {
    local id info x w
    for id in $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
        info=$(xwininfo -id "$id")
        x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
        w=$(sed -n 's/^ *Width: *//p' <<<"$info")
        [ "$x" -ge $((WX + 4)) ] && [ $((x + w)) -le $((WX + 4 + 65)) ] ||
            xs_fail "$1: a tip spans columns $x to $((x + w)), beyond the field panel's $((WX + 4)) to $((WX + 69))"
    done
    xs_note "$1: the tip keeps to the field panel"
}

expect_no_tooltip() {
    local what=$1 shown
    shown=$(xs_tooltips | paste -sd ',')
    [ -z "$shown" ] || xs_fail "$what: tips shown at $shown"
    xs_note "$what: no tip"
}

# Waits (bounded) until no tooltip is shown.
wait_tooltips_gone() {
    local tries=0
    while [ -n "$(xs_tooltips)" ]; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || xs_fail "$1: the tip is still up after 10 s"
        sleep 0.1
    done
    xs_note "$1: the tip has gone"
}

# The dragon's Age bound, as the README gives it.
DRAGON_AGE_MAX=60

xs_begin "$@"

# --- Paging by keyboard ----------------------------------------------------------------------
# The focus in the tree's Age field, a figure on the page.
xs_set_field SpinEdit2 5
xs_pointer_away
tree=$(xs_render tree-5.png tree --age 5)
xs_expect_area "tree Age 5" "$tree"
page=2
for step in "ctrl+Tab 3" "ctrl+Tab 4" "ctrl+Tab 1" "ctrl+shift+Tab 4" "ctrl+Prior 3" "ctrl+Prior 2"; do
    read -r keys page <<<"$step"
    xdotool key "$keys"
    xs_wait_page "$page"
    xs_note "$keys: page $page"
done
xs_expect_area_fill "the tree page after a round of the pages" "$FACE"
# From another field, and the keys went into no field: the tree is the same.
xs_click_field SpinEdit3
xs_pointer_away
xdotool key ctrl+Next
xs_wait_page 3
xdotool key ctrl+Next
xs_wait_page 4
# The About page has nothing that takes the focus.
xdotool key ctrl+Next
xs_wait_page 1
xdotool key ctrl+shift+Tab
xs_wait_page 4
xdotool key ctrl+shift+Tab ctrl+shift+Tab
xs_wait_page 2
xs_note "Ctrl+PageDown and Ctrl+Shift+Tab from a field and from the About page"
xs_click_button SpeedButton2
xs_pointer_away
xs_expect_area "the tree button after paging" "$tree"
# F5 presses the shown page's button, with the focus in a field.
xs_show_page 3
xs_expect_area_fill "the dragon page before F5" "$FACE"
xs_click_field SpinEdit6
xs_pointer_away
xdotool key F5
xs_expect_area "F5 on the dragon page" "$(xs_render dragon-1.png dragon --age 1)"
xs_show_page 2
xs_expect_area_fill "the tree page before F5" "$FACE"
xs_click_field SpinEdit3
xs_pointer_away
xdotool key F5
xs_expect_area "F5 on the tree page" "$tree"

# --- The tab row's arrows --------------------------------------------------------------------
xs_resize 300 400
xs_pointer_away
# The arrows sit at the right end of the row, the one that scrolls on outermost.
right_arrow=$((WX + WW - 8))
left_arrow=$((WX + WW - 22))
for _ in 1 2 3 4 5 6; do xs_click_at "$right_arrow" $((WY + XS_TAB_Y)); done
# Scrolled to its end, the row's last tab stands just left of the arrows.
xs_click_at $((WX + WW - 60)) $((WY + XS_TAB_Y))
xs_pointer_away
xs_wait_page 4
xs_note "at 300 px wide: the right arrow brings the About tab into reach"
for _ in 1 2 3 4 5 6; do xs_click_at "$left_arrow" $((WY + XS_TAB_Y)); done
xs_click_at $((WX + 20)) $((WY + XS_TAB_Y))
xs_pointer_away
xs_wait_page 1
xs_note "at 300 px wide: the left arrow brings the Sierpinski tab back"
xs_resize 717 506
xdotool key ctrl+Tab
xs_wait_page 2

# --- Tips at the capped fields ---------------------------------------------------------------
# The tooltip that names the range, over a capped field; none over a field without bounds.
xs_at_control SpinEdit5 20 11
expect_tooltip "the pointer over RND" $((XS_ROW[SpinEdit5] + 12)) $((XS_ROW[SpinEdit5] + 60))
xs_at_control SpinEdit3 20 11
sleep 0.2
wait_tooltips_gone "the pointer off RND"
# A field without bounds says what it means; the pointer comes to it afresh, as the toolkit
# shows a tip only after the pointer has rested a while.
xs_pointer_away
sleep 0.5
xs_at_control SpinEdit3 20 11
sleep 0.1
xs_at_control SpinEdit3 22 12
expect_tooltip "the pointer over LeftAngle" $((XS_ROW[SpinEdit3] + 12)) $((XS_ROW[SpinEdit3] + 60))
xs_pointer_away
wait_tooltips_gone "the pointer off LeftAngle"

# A typed RND beyond its bound: held, and said so below the field.
xs_set_field SpinEdit5 2000000
xs_pointer_away
expect_tooltip "RND typed as 2000000" $((XS_ROW[SpinEdit5] + 22)) $((XS_ROW[SpinEdit5] + 40))
tips_within_field_panel "RND held"
wait_tooltips_gone "RND held"
# A step at the top of Height: the tip outlasts the click that caused it.
xs_set_field SpinEdit7 1000000
xs_click_up SpinEdit7
xs_pointer_away
sleep 0.5
expect_tooltip "Height's up arrow at 1000000" $((XS_ROW[SpinEdit7] + 22)) $((XS_ROW[SpinEdit7] + 40))
tips_within_field_panel "Height held"
wait_tooltips_gone "Height held"
# Within the range nothing shows.
xs_set_field SpinEdit5 999999
xs_pointer_away
sleep 0.5
expect_no_tooltip "RND typed as 999999"
# The dragon's Age held at its bound draws that Age.
xs_show_page 3
xs_set_field SpinEdit6 $((DRAGON_AGE_MAX + 8))
xs_pointer_away
expect_tooltip "dragon Age typed as $((DRAGON_AGE_MAX + 8))" $((XS_ROW[SpinEdit6] + 22)) $((XS_ROW[SpinEdit6] + 40))
xs_expect_area "dragon Age held at $DRAGON_AGE_MAX" "$(xs_render dragon-max.png dragon --age $DRAGON_AGE_MAX)"

xs_end
echo "PASS"
