#!/usr/bin/env bash
# The window on screens it does not fit as designed, in the real program in real X servers:
# on a small screen it is moved and shrunk just enough to fit; beside a panel that takes the
# top of the screen it is moved down below it and keeps its size; framed by a window manager
# (openbox) it stands at (47, 16) where the frame fits, and is moved up where only the client
# would fit; at a scale factor of 2 it is
# moved and shrunk in the screen's scaled pixels and a figure shows as crisp 2 x 2 blocks; at
# 1.5, where it fits, it keeps its place and the figure is smoothed; on a small screen scaled by
# 2 the field column scrolls.
#
# usage: screen-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

# Each case has a server of its own: the program given, and a folder for each case's logs.
xs_arguments "$@"
THE_PROGRAM=$PROGRAM
WORK_ROOT=$WORK

WM_PID=
stop_wm() {
    if [ -n "$WM_PID" ] && kill -0 "$WM_PID" 2>/dev/null; then
        kill "$WM_PID" 2>/dev/null
        wait "$WM_PID" 2>/dev/null
    fi
    WM_PID=
}
XS_ON_EXIT=stop_wm

# Starts openbox, a window manager that frames windows, and waits until it manages the screen.
start_wm() {
    command -v openbox >/dev/null || xs_fail "openbox is not installed (scripts/install-deps installs it)"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    local tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null || { cat "$WORK/openbox.log" >&2; xs_fail "openbox ended at start"; }
        tries=$((tries + 1))
        [ $tries -lt 150 ] || xs_fail "openbox did not take the screen within 15 s"
        sleep 0.1
    done
}

# A new X server of size $2 for case $1, the program started in it with the environment that
# follows ("NAME=VALUE" words) and, before that, the root window's properties set by SETUP and
# a window manager when WM is set. The environment is the program's alone: the probe reads the
# screen in its own pixels.
session() {
    local name=$1 screen=$2
    shift 2
    stop_wm
    xs_stop
    WORK=$WORK_ROOT/$name
    XS_SCREEN=$screen
    xs_start_xvfb
    [ -z "${SETUP:-}" ] || eval "$SETUP"
    [ -z "${WM:-}" ] || start_wm
    PROGRAM=$WORK/program
    printf '#!/bin/sh\nexec env %s "%s"\n' "$*" "$THE_PROGRAM" >"$PROGRAM"
    chmod +x "$PROGRAM"
    xs_start_program
    xs_pointer_away
}

expect_geometry() {
    local what=$1 wanted=$2
    xs_read_geometry
    [ "$WX,$WY ${WW}x$WH" = "$wanted" ] || xs_fail "$what: the window is ${WW}x$WH at ($WX,$WY), not $wanted"
    xs_note "$what: the window is $wanted"
}

# The outside of the window manager's frame: FX FY FW FH; fails while there is no frame.
read_frame() {
    local extents left right top bottom
    xs_read_geometry
    extents=$(xprop -id "$XS_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    FX=$((WX - left)) FY=$((WY - top)) FW=$((WW + left + right)) FH=$((WH + top + bottom))
}

# Waits (bounded) until the frame stands at ($2, $3) with the client 717x506 inside it.
expect_frame_at() {
    local what=$1 x=$2 y=$3 tries=0
    until read_frame && [ "$FX,$FY" = "$x,$y" ] && [ "${WW}x$WH" = 717x506 ]; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || xs_fail "$what: the frame is ${FW:-?}x${FH:-?} at (${FX:-?},${FY:-?}), the client ${WW}x$WH; wanted the frame at ($x,$y) round 717x506"
        sleep 0.1
    done
    xs_note "$what: the frame is ${FW}x$FH at ($FX,$FY), round the client's 717x506"
}

# The tree's Age field on a screen scaled by NUM/DEN: typed into, a figure drawn.
type_tree_age() {
    local num=$1 den=$2 age=$3
    xs_click_at $((WX + (4 + 24) * num / den)) $((WY + (20 + XS_ROW[SpinEdit2] + 11) * num / den))
    xdotool key ctrl+a type "$age"
    xs_pointer_away
}

# A screen smaller than the window: moved to the corner, and shrunk to the screen.
session small 640x480x24
expect_geometry "a 640x480 screen" "0,0 640x480"
xs_set_field SpinEdit2 5
xs_pointer_away
xs_expect_area "the shrunk window draws" "$(xs_render tree-5.png tree --age 5)"
xs_end

# The same screen scaled by 2 is 320x240 in scaled pixels, a page 216 high for the tree's fields,
# which need 262: the field column scrolls. Tab from Age (the first focus) to Height brings
# Height into view, 46 rows up, where Age went out of it.
session small-scaled 640x480x24 QT_SCALE_FACTOR=2
expect_geometry "a 640x480 screen scaled by 2" "0,0 640x480"
field_ground() {  # the pixel of the field panel's column 34 at page row $1, in screen pixels
    "$PROBE" pixel $((WX + 2 * (4 + 34))) $((WY + 2 * (20 + $1)))
}
age_row=$((XS_ROW[SpinEdit2] + 11))
[ "$(field_ground $age_row)" = FFFFFF ] || xs_fail "scaled by 2: Age is not where it was designed"
xs_focus_main
xdotool key Tab Tab Tab Tab
tries=0
until [ "$(field_ground $age_row)" != FFFFFF ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || xs_fail "scaled by 2: Tab to Height did not scroll the column"
    sleep 0.1
done
[ "$(field_ground $((XS_ROW[SpinEdit7] - 46 + 11)))" = FFFFFF ] || xs_fail "scaled by 2: Height is not in view, 46 rows up"
xs_note "scaled by 2 on 640x480: the field column scrolls Height into view"
xs_end

# A panel over the top 40 rows: the window goes down just below it and keeps its size.
SETUP='xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 40, 1280, 984"'
session panel 1280x1024x24
SETUP=
expect_geometry "a panel over the top 40 rows" "47,40 717x506"
xs_end

# A window manager's frame, which only comes once the window is shown: where the frame fits,
# it stands at the place stored; where only the client would fit, the frame is moved up just
# enough to fit as well, and nothing shrinks.
WM=openbox
session framed 1280x1024x24
expect_frame_at "framed on 1280x1024" 47 16
xs_end
session framed-low 800x540x24
tries=0
until read_frame; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || xs_fail "openbox gave the window no frame within 10 s"
    sleep 0.1
done
[ $((16 + FH)) -gt 540 ] || xs_fail "the frame, $FH high, would fit at (47,16): the case shows nothing"
expect_frame_at "framed on 800x540" 47 $((540 - FH))
xs_end
WM=

# Scaled by 2, the screen is 640x512 in scaled pixels: the window moves left and up and loses
# width only; each pixel of the figure is a block of 2 x 2.
session scale-2 1280x1024x24 QT_SCALE_FACTOR=2
expect_geometry "QT_SCALE_FACTOR=2" "0,12 1280x1012"
type_tree_age 2 1 6
"$RENDER" tree --age 6 --size 565x480 --out "$WORK/tree-6.png" || xs_fail "figure-render failed"
"$PROBE" expect $((WX + 2 * 70)) $((WY + 2 * 21)) $((2 * 565)) $((2 * 480)) "$WORK/tree-6.png" --scale 2 \
    --timeout 30 --save "$WORK/failed.png" || xs_fail "at scale 2 the area is not the figure in 2 x 2 blocks"
xs_note "QT_SCALE_FACTOR=2: the figure shows in 2 x 2 blocks"
xs_end

# Scaled by 1.5 the window fits where it was put; a line of the figure is one and a half
# screen pixels wide, which only smoothing shows evenly: shades between black and white.
session scale-1.5 1280x1024x24 QT_SCALE_FACTOR=1.5
expect_geometry "QT_SCALE_FACTOR=1.5" "71,24 1076x759"
type_tree_age 3 2 6
# Inside the area, clear of its edges.
inside="$((WX + 106 + 4)) $((WY + 32 + 4)) 950 700"
tries=0
while :; do
    # shellcheck disable=SC2086
    colours=$("$PROBE" colours $inside)
    [ "$colours" -gt 8 ] && break
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { "$PROBE" grab $inside "$WORK/failed.png"; xs_fail "at scale 1.5 the area shows $colours colours, not shades"; }
    sleep 0.1
done
xs_note "QT_SCALE_FACTOR=1.5: the figure shows in $colours shades"
xs_end
echo "PASS"
