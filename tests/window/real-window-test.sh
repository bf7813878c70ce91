#!/usr/bin/env bash
# The real program in a real X server, driven by real X input events: the window's place, size
# and caption; the tree page's button and Age arrows; typing into fields; page switches and
# resizes. After each step the drawing area on the screen must equal, pixel for pixel,
# figure-render's image of the same figure, or the panel's ground where a repaint erased it.
#
# usage: real-window-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

xs_begin "$@"

# --- The window at start ---------------------------------------------------------------------
# With no window manager there is no frame: the geometry read here is the client area's. The
# outer size (the client plus a frame) belongs to the window manager; what the program asks of
# it, a place given by the program and not chosen by the manager, is in the size hints.
[ "$WX,$WY" = "47,16" ] || xs_fail "the window stands at ($WX,$WY), not at (47,16)"
[ "${WW}x$WH" = "717x506" ] || xs_fail "the client area is ${WW}x$WH, not 717x506"
[ "$(xdotool getwindowname "$XS_WINDOW")" = "Form1" ] || xs_fail "the caption is not Form1"
xprop -id "$XS_WINDOW" _NET_WM_NAME | grep -q '= "Form1"$' || xs_fail "_NET_WM_NAME is not Form1"
hints=$(xprop -id "$XS_WINDOW" WM_NORMAL_HINTS)
grep -q 'user specified location: 47, 16' <<<"$hints" ||
    xs_fail "the size hints do not hold the place (47, 16): $hints"
xs_note "window $XS_WINDOW: client 717x506 at (47,16), caption Form1"
[ "${AW}x$AH" = "642x480" ] || xs_fail "the drawing area would be ${AW}x$AH, not 642x480"

# The panels' ground, left of the fields, is button face; the drawing areas show it at start,
# with the tree page in front.
xs_note "button face is $FACE"
xs_expect_area_fill "start, tree page" "$FACE"
# The window's colour, in the tab row right of the tabs, is button face before any tree.
[ "$(xs_pixel $((WW - 20)) 10)" = "$FACE" ] || xs_fail "the tab row is not button face at start"

# The About page before any tree: the page's ground is button face too.
xs_show_page 4
"$PROBE" expect-fill $((WX + 4 + 600)) $((WY + 20 + 100)) 40 40 "$FACE" --timeout 30 ||
    xs_fail "the About page's ground is not button face before any tree"
xs_show_page 2
xs_expect_area_fill "tree page again" "$FACE"

# --- Tree page -------------------------------------------------------------------------------
# RND raises no event: typing 10 draws nothing and costs no press.
xs_set_field SpinEdit5 10
# Typing Age 5 runs the command: the first press after start.
xs_set_field SpinEdit2 5
xs_pointer_away
xs_expect_area "Age typed as 5, RND 10" "$(xs_render tree-5-rnd10-press1.png tree --age 5 --rnd 10 --press 1)"
[ "$(xs_pixel $((WW - 20)) 10)" = 0F0000 ] || xs_fail "the tab row is not colour 15 after the first tree"

# The button draws the next tree of the one random sequence: the second press.
xs_click_button SpeedButton2
xs_pointer_away
second=$(xs_render tree-5-rnd10-press2.png tree --age 5 --rnd 10 --press 2)
cmp -s "$second" "$WORK/tree-5-rnd10-press1.png" && xs_fail "the first two trees with RND 10 are the same picture"
xs_expect_area "button, RND 10" "$second"

# Without jitter the sequence does not show; the Age arrows, keys and odd texts do.
xs_set_field SpinEdit5 0
xs_click_up SpinEdit2
xs_pointer_away
xs_expect_area "Age up arrow" "$(xs_render tree-6.png tree --age 6)"
xdotool key Down
xs_expect_area "Down key" "$(xs_render tree-5.png tree --age 5)"
xs_click_down SpinEdit2
xs_pointer_away
xs_expect_area "Age down arrow" "$(xs_render tree-4.png tree --age 4)"
# A letter is refused: the text stays 4, and the Up key makes it 5 (5 and not 1, which "4x"
# would give).
xdotool key x Up
xs_expect_area "a refused letter, then the Up key" "$WORK/tree-5.png"
# The decimal separator is taken: "5." reads 0 and the command only clears.
xdotool key End period
xs_expect_area "a decimal separator typed" "$(xs_render tree-0.png tree --age 0)"
xdotool key BackSpace
xs_expect_area "the separator rubbed out" "$WORK/tree-5.png"
# The other fields are read at the next run.
xs_set_field SpinEdit3 40
xs_set_field SpinEdit7 150
xs_click_button SpeedButton2
xs_pointer_away
xs_expect_area "LeftAngle 40, Height 150, button" "$(xs_render tree-5-left40-h150.png tree --age 5 --left 40 --height 150)"

# --- Sierpinski page -------------------------------------------------------------------------
xs_show_page 1
xs_expect_area_fill "Sierpinski page, nothing drawn yet" "$FACE"
xs_click_button SpeedButton1
xs_pointer_away
xs_expect_area "Sierpinski button" "$(xs_render sierpinski-1.png sierpinski --age 1)"
xs_set_field SpinEdit1 6
xs_pointer_away
xs_expect_area "Sierpinski Age typed as 6" "$(xs_render sierpinski-6.png sierpinski --age 6)"
xs_click_up SpinEdit1
xs_pointer_away
xs_expect_area "Sierpinski Age up arrow" "$(xs_render sierpinski-7.png sierpinski --age 7)"
# A lone minus sign reads 0, and so does nothing at all: the area is cleared and framed.
xs_set_field SpinEdit1 -
xs_pointer_away
xs_expect_area "Sierpinski Age '-'" "$(xs_render sierpinski-0.png sierpinski --age 0)"
xs_set_field SpinEdit1 3
xs_pointer_away
xs_expect_area "Sierpinski Age 3" "$(xs_render sierpinski-3.png sierpinski --age 3)"
xdotool key Home minus
xs_expect_area "Sierpinski Age -3" "$WORK/sierpinski-0.png"
xdotool key BackSpace
xs_expect_area "Sierpinski Age 3 again" "$WORK/sierpinski-3.png"

# Leaving a page and coming back erases its figure.
xs_show_page 2
xs_expect_area_fill "back on the tree page" "$FACE"
xs_show_page 1
xs_expect_area_fill "back on the Sierpinski page" "$FACE"

# --- Dragon page -----------------------------------------------------------------------------
xs_show_page 3
xs_expect_area_fill "dragon page, nothing drawn yet" "$FACE"
xs_set_field SpinEdit6 12
xs_pointer_away
xs_expect_area "dragon Age typed as 12" "$(xs_render dragon-12.png dragon --age 12)"
xs_show_page 4
xs_show_page 3
xs_expect_area_fill "dragon page, shown again" "$FACE"
xs_click_button SpeedButton3
xs_pointer_away
xs_expect_area "dragon button" "$WORK/dragon-12.png"
xs_click_down SpinEdit6
xs_pointer_away
xs_expect_area "dragon Age down arrow" "$(xs_render dragon-11.png dragon --age 11)"

# --- Resizing --------------------------------------------------------------------------------
# A resize erases the figure; the area follows the window, and the next command clears all of
# it while the figure keeps its place.
xs_resize 900 700
xs_pointer_away
[ "${AW}x$AH" = "825x674" ] || xs_fail "the drawing area would be ${AW}x$AH at 900x700"
xs_expect_area_fill "enlarged to 900x700" "$FACE"
xs_click_button SpeedButton3
xs_pointer_away
xs_expect_area "dragon button at 900x700" "$(xs_render dragon-11-large.png dragon --age 11)"
xs_set_field SpinEdit6 1
xs_click_down SpinEdit6
xs_pointer_away
xs_expect_area "dragon Age stepped down to 0" "$(xs_render dragon-0-large.png dragon --age 0)"

xs_resize 600 420
xs_pointer_away
xs_expect_area_fill "shrunk to 600x420" "$FACE"
xs_show_page 2
xs_expect_area_fill "tree page at 600x420" "$FACE"
# The tree's root stays at (320, 480), below the area's lower edge now.
xs_click_button SpeedButton2
xs_pointer_away
xs_expect_area "tree button at 600x420" "$(xs_render tree-5-small.png tree --age 5 --left 40 --height 150)"

xs_resize 717 506
xs_pointer_away
xs_expect_area_fill "back to 717x506" "$FACE"
[ "${AW}x$AH" = "642x480" ] || xs_fail "the drawing area is ${AW}x$AH back at 717x506"

# The About page's ground took the window's colour 15 from the first tree on.
xs_show_page 4
"$PROBE" expect-fill $((WX + 4 + 600)) $((WY + 20 + 100)) 40 40 0F0000 --timeout 30 ||
    xs_fail "the About page's ground is not colour 15 after the trees"

# --- Closing ---------------------------------------------------------------------------------
xs_end
xs_note "closed normally"
echo "PASS"
