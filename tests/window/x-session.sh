# Shared by the real-window tests and tools/screenshots.sh (sourced, not run): a private X
# server, the program in it, the window's layout, and the clean-up that leaves nothing running.
#
# A test begins with xs_begin "$@" (its arguments PROGRAM RENDER PROBE WORK come first, and any
# of its own after them) and ends with xs_end. A script that starts servers of its own takes the
# arguments with xs_arguments and calls xs_start_xvfb and xs_start_program itself. xs_stop runs
# on exit, and after it XS_ON_EXIT, when the caller has set it to a command.
# XS_SCREEN, when set before xs_start_xvfb, is the screen's size and depth (1280x1024x24).
#
# There is no window manager in the server: the window is placed and sized by the program
# itself, its geometry is that of the client area, and closing it is done by sending the
# message a window manager's close button would send.

XS_XVFB_PID=
XS_PROGRAM_PID=
XS_WINDOW=
XS_STATUS=

xs_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xs_note() {
    echo "-- $*"
}

# Takes the arguments every window test is given: PROGRAM (recursive-figures), RENDER
# (figure-render), PROBE (screen-probe) and WORK (a folder for logs and images, emptied here).
xs_arguments() {
    [ $# -ge 4 ] || xs_fail "usage: $(basename "$0") PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR ..."
    PROGRAM=$1 RENDER=$2 PROBE=$3 WORK=$4
    local tool
    for tool in "$PROGRAM" "$RENDER" "$PROBE"; do
        [ -x "$tool" ] || xs_fail "$tool is not an executable file"
    done
    [ -n "$WORK" ] || xs_fail "the work folder is an empty name"
    rm -rf "$WORK"
    mkdir -p "$WORK" || xs_fail "could not make the work folder $WORK"
}

# A test's start: xs_begin PROGRAM RENDER PROBE WORK [...]. The server and the program in it,
# the pointer off the window, FACE set to the panels' ground (button face, the ground left of
# the fields) and the tree page, the one in front at start, shown.
xs_begin() {
    xs_arguments "$@"
    xs_start_xvfb
    xs_start_program
    xs_pointer_away
    FACE=$(xs_pixel 30 400)
    [ "$FACE" != FFFFFF ] || xs_fail "the panel's ground is white"
    xs_wait_page 2
}

# A test's end: the window closed, the program ended with status 0 within $1 seconds (as
# xs_close_program) and nothing alarming on its stderr.
xs_end() {
    xs_close_program "${1:-120}"
    [ "$XS_STATUS" = 0 ] || { cat "$WORK/program.err" >&2; xs_fail "the program ended with status $XS_STATUS"; }
    xs_check_program_stderr
}

# Stops the program and the server if they still run.
xs_stop() {
    local status=$?
    if [ -n "$XS_PROGRAM_PID" ] && kill -0 "$XS_PROGRAM_PID" 2>/dev/null; then
        kill "$XS_PROGRAM_PID" 2>/dev/null
        wait "$XS_PROGRAM_PID" 2>/dev/null
    fi
    XS_PROGRAM_PID=
    if [ -n "$XS_XVFB_PID" ] && kill -0 "$XS_XVFB_PID" 2>/dev/null; then
        kill "$XS_XVFB_PID" 2>/dev/null
        wait "$XS_XVFB_PID" 2>/dev/null
    fi
    XS_XVFB_PID=
    return $status
}

# The EXIT trap: what xs_stop stops, then the caller's XS_ON_EXIT. The script's exit status
# stays its own.
xs_exit() {
    xs_stop
    [ -z "${XS_ON_EXIT:-}" ] || eval "$XS_ON_EXIT"
}

# Starts Xvfb on a display number that the server itself picks free, and points DISPLAY at it.
xs_start_xvfb() {
    local tool
    for tool in Xvfb xdotool xwininfo xprop; do
        command -v "$tool" >/dev/null || xs_fail "$tool is not installed (scripts/install-deps installs it)"
    done
    mkdir -p "$WORK"
    trap xs_exit EXIT
    trap 'exit 130' INT TERM
    local number_file="$WORK/display"
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "${XS_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$number_file" >"$WORK/xvfb.log" 2>&1 &
    XS_XVFB_PID=$!
    local tries=0
    until [ -s "$number_file" ] && grep -q '^[0-9][0-9]*$' "$number_file"; do
        kill -0 "$XS_XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; xs_fail "Xvfb did not start"; }
        tries=$((tries + 1))
        [ $tries -lt 300 ] || xs_fail "Xvfb gave no display number within 30 s"
        sleep 0.1
    done
    DISPLAY=":$(cat "$number_file")"
    export DISPLAY
    # The program and the probe are Qt programs on this server, whatever the caller's setting.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    # No desktop session either: the session bus is a socket that does not exist, so Qt's look
    # for one fails at once. Left unset, libdbus tries to start a bus (autolaunch) and, where
    # that fails, leaks the buffer it read into, which the leak checker of a sanitizer build
    # would report at exit.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"
    # The decimal separator that the fields accept is the locale's; this fixes it at ".".
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
    xs_note "Xvfb on $DISPLAY"
}

# Starts the program and waits for its window; sets XS_WINDOW and the layout variables.
xs_start_program() {
    "$PROGRAM" >"$WORK/program.out" 2>"$WORK/program.err" &
    XS_PROGRAM_PID=$!
    XS_STATUS=
    local tries=0 found=
    until [ -n "$found" ]; do
        kill -0 "$XS_PROGRAM_PID" 2>/dev/null || { cat "$WORK/program.err" >&2; xs_fail "the program ended at start"; }
        found=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
        tries=$((tries + 1))
        [ -n "$found" ] || [ $tries -lt 600 ] || xs_fail "no window called Form1 within 60 s"
        [ -n "$found" ] || sleep 0.1
    done
    XS_WINDOW=$found
    # The window must be this program's, not one left from elsewhere.
    local pid
    pid=$(xprop -id "$XS_WINDOW" _NET_WM_PID | sed -n 's/.* = \([0-9]*\)$/\1/p')
    [ "$pid" = "$XS_PROGRAM_PID" ] || xs_fail "window $XS_WINDOW belongs to pid '$pid', not to $XS_PROGRAM_PID"
    xs_read_geometry
}

# The client area's place and size on the screen: WX WY WW WH.
xs_read_geometry() {
    local info
    info=$(xwininfo -id "$XS_WINDOW") || xs_fail "xwininfo failed on $XS_WINDOW"
    WX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    WY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WW=$(sed -n 's/^ *Width: *//p' <<<"$info")
    WH=$(sed -n 's/^ *Height: *//p' <<<"$info")
    # The drawing area: the pages sit 4 px in from the sides and the bottom, under the 20 px
    # tab row; the field panel is 65 px wide; the area fills the drawing panel inside its
    # 1 px bevel.
    AX=$((WX + 4 + 65 + 1))
    AY=$((WY + 20 + 1))
    AW=$((WW - 8 - 65 - 2))
    AH=$((WH - 20 - 4 - 2))
}

# Waits (bounded) for the window to take the size asked of it.
xs_resize() {
    local width=$1 height=$2 tries=0
    xdotool windowsize "$XS_WINDOW" "$width" "$height"
    while :; do
        xs_read_geometry
        [ "$WW" = "$width" ] && [ "$WH" = "$height" ] && break
        tries=$((tries + 1))
        [ $tries -lt 300 ] || xs_fail "the window is ${WW}x$WH, not ${width}x$height, 30 s after the resize"
        sleep 0.1
    done
}

# Screen positions of the controls, from the client area's corner.
#   The tab row: the middle of each page's tab; captions in the window's 11 px font.
XS_TAB_Y=11
XS_TAB_X=(0 81 197 298 408)
# A control on a field panel at (x, y) of the panel is at (4 + x, 20 + y) in the client area.
xs_panel_x() { echo $((WX + 4 + $1)); }
xs_panel_y() { echo $((WY + 20 + $1)); }

# The controls on the field panels, by their layout names: the top edge of each in its panel,
# where app/Unit1.cpp puts it. The scripts find a field or a button here and nowhere else.
declare -gA XS_ROW=(
    [SpinEdit1]=32 [SpeedButton1]=56                                    # Sierpinski: Age, button
    [SpinEdit2]=32 [SpeedButton2]=61                                    # tree: Age, button,
    [SpinEdit3]=104 [SpinEdit4]=144 [SpinEdit5]=184 [SpinEdit7]=232     #   LeftAngle, RightAngle, RND, Height
    [SpinEdit6]=32 [SpeedButton3]=61                                    # dragon: Age, button
)

# The row of the control named $1; a name not in the table fails the test.
xs_row() {
    [ -n "${XS_ROW[$1]:-}" ] || xs_fail "no control called '$1' in the table of rows"
    echo "${XS_ROW[$1]}"
}

# Moves the pointer off the window, so that no tooltip or hover shows in a grab.
xs_pointer_away() {
    xdotool mousemove 1270 1014
}

xs_click_at() {
    xdotool mousemove "$1" "$2" click 1
}

# Page 1 Sierpinski, 2 tree, 3 dragon, 4 About.
xs_click_tab() {
    xs_click_at $((WX + XS_TAB_X[$1])) $((WY + XS_TAB_Y))
}

# Moves the pointer to ($2, $3) from the left edge of the panel of the control named $1 and
# from the control's top edge, and there does what the further arguments tell xdotool to
# (click 1, mousedown 1, ...): xs_at_control NAME X Y XDOTOOL_ARGS...
xs_at_control() {
    local row
    row=$(xs_row "$1") || exit 1
    xdotool mousemove "$(xs_panel_x "$2")" "$(xs_panel_y $((row + $3)))" "${@:4}"
}
# A field named $1: its text, its up arrow, its down arrow.
xs_click_field() { xs_at_control "$1" 24 11 click 1; }
xs_click_up() { xs_at_control "$1" 57 5 click 1; }
xs_click_down() { xs_at_control "$1" 57 16 click 1; }
# A button named $1.
xs_click_button() { xs_at_control "$1" 32 11 click 1; }

# Waits (bounded) until page N is the one shown, told by what its field panel holds at a few
# points: the Age fields' white ground (the same row on every page), the Sierpinski button's
# top edge, the tree and dragon buttons' top edge (lower than the Sierpinski one) and the
# tree's Height field. FACE must be set to the panels' ground.
xs_wait_page() {
    local page=$1 tries=0 age sierpinski_button tree_button height ok
    while :; do
        age=$(xs_pixel 34 $((20 + XS_ROW[SpinEdit2] + 11)))
        sierpinski_button=$(xs_pixel 34 $((20 + XS_ROW[SpeedButton1])))
        tree_button=$(xs_pixel 34 $((20 + XS_ROW[SpeedButton2])))
        height=$(xs_pixel 50 $((20 + XS_ROW[SpinEdit7] + 11)))
        ok=
        case $page in
        1) [ "$age" = FFFFFF ] && [ "$sierpinski_button" != "$FACE" ] && [ "$height" = "$FACE" ] && ok=1 ;;
        2) [ "$age" = FFFFFF ] && [ "$sierpinski_button" = "$FACE" ] && [ "$height" = FFFFFF ] && ok=1 ;;
        3) [ "$age" = FFFFFF ] && [ "$sierpinski_button" = "$FACE" ] && [ "$tree_button" != "$FACE" ] &&
            [ "$height" = "$FACE" ] && ok=1 ;;
        4) [ "$age" != FFFFFF ] && ok=1 ;;
        esac
        [ -n "$ok" ] && return 0
        tries=$((tries + 1))
        [ $tries -lt 150 ] || xs_fail "page $page is not shown (panel points: $age $sierpinski_button $tree_button $height)"
        sleep 0.1
    done
}

# Clicks page N's tab and waits until the page is shown.
xs_show_page() {
    xs_click_tab "$1"
    xs_pointer_away
    xs_wait_page "$1"
}

# Replaces a field's text by typing: select all, then the new text.
xs_set_field() {
    xs_click_field "$1"
    xdotool key ctrl+a type "$2"
}

# The pixel at client position (x, y), as RRGGBB.
xs_pixel() {
    "$PROBE" pixel $((WX + $1)) $((WY + $2))
}

# figure-render's image of a figure at the drawing area's current size, as the file FILE (in
# WORK unless a folder is given) in the format of its extension:
# xs_render [--in FOLDER] FILE FIGURE ARGS...; prints its path. Needs RENDER (figure-render).
# Clicks the Sierpinski page's tab after the shell commands in $1 (which may be empty) and
# prints how soon the page showed: its field panel's ground where the tree page has its Height
# field, within $2 ms. Fails (status 1) when it did not.
xs_timed_tab_click() {
    local tab_x=$((WX + XS_TAB_X[1])) tab_y=$((WY + XS_TAB_Y))
    "$PROBE" expect-fill "$(xs_panel_x 4)" "$(xs_panel_y $((XS_ROW[SpinEdit7] + 4)))" 36 14 "$FACE" \
        --run "$1 xdotool mousemove $tab_x $tab_y click 1" --within "$2" --timeout 10
}

xs_render() {
    local folder=$WORK
    if [ "$1" = --in ]; then
        folder=$2
        shift 2
    fi
    local file=$folder/$1
    shift
    "$RENDER" "$@" --size "${AW}x$AH" --out "$file" || xs_fail "figure-render $* failed"
    echo "$file"
}

# Waits until the drawing area shows exactly the image in $1 (made at the area's size).
xs_expect_area() {
    local what=$1 image=$2
    "$PROBE" expect "$AX" "$AY" "$AW" "$AH" "$image" --timeout 30 --save "$WORK/failed-$(basename "$image")" ||
        xs_fail "$what: the drawing area does not show $(basename "$image")"
    xs_note "$what: the area shows $(basename "$image")"
}

# Waits until the drawing area shows one colour all over.
xs_expect_area_fill() {
    local what=$1 colour=$2
    "$PROBE" expect-fill "$AX" "$AY" "$AW" "$AH" "$colour" --timeout 30 --save "$WORK/failed-fill.png" ||
        xs_fail "$what: the drawing area is not $colour all over"
    xs_note "$what: the area is $colour all over"
}

# The program's shown windows other than the main one, by their id, for which the name (as
# Qt sets it, in _NET_WM_NAME: a menu has no other) matches the regular expression $1.
xs_other_windows() {
    local id name
    for id in $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" 2>/dev/null); do
        [ "$id" != "$XS_WINDOW" ] || continue
        name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p')
        grep -Eq -- "$1" <<<"$name" && echo "$id"
    done
}

# Waits (bounded) for a shown window of the program named as $1 matches, and sets XS_FOUND
# to it.
xs_wait_window() {
    local tries=0
    XS_FOUND=
    until XS_FOUND=$(xs_other_windows "$1" | head -n 1) && [ -n "$XS_FOUND" ]; do
        tries=$((tries + 1))
        [ $tries -lt 150 ] || xs_fail "no window called '$1' within 15 s"
        sleep 0.1
    done
}

# Whether a window of the program other than the main one, named as $1 matches, is shown now.
xs_window_shown() {
    [ -n "$(xs_other_windows "$1")" ]
}

# Waits (bounded) until no window of the program named $1 is shown.
xs_wait_window_gone() {
    local tries=0
    while xs_window_shown "$1"; do
        tries=$((tries + 1))
        [ $tries -lt 150 ] || xs_fail "the window called '$1' is still shown after 15 s"
        sleep 0.1
    done
}

# The program's tooltip windows now shown, as "X Y" of their top-left corners.
xs_tooltips() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$XS_PROGRAM_PID" 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
        xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd ' '
    done
}

# Gives the keyboard back to the main window: without a window manager nobody does once a
# dialog has closed.
xs_focus_main() {
    xdotool windowfocus --sync "$XS_WINDOW"
}

# Whether the program still runs: there, and not a zombie waiting to be reaped.
xs_program_running() {
    [ -n "$XS_PROGRAM_PID" ] && [ -r "/proc/$XS_PROGRAM_PID/stat" ] || return 1
    local stat state
    stat=$(cat "/proc/$XS_PROGRAM_PID/stat" 2>/dev/null) || return 1
    # The state follows the command name, which is in parentheses.
    state=${stat##*) }
    [ "${state%% *}" != Z ]
}

# Asks the window to close as a window manager's close button would, and waits for the program
# to end, at most $1 seconds (120 unless given); sets XS_STATUS to its exit status.
xs_close_program() {
    local seconds=${1:-120}
    "$PROBE" close "$XS_WINDOW" || xs_fail "could not send the close message"
    local tries=0
    while xs_program_running; do
        tries=$((tries + 1))
        [ $tries -lt $((seconds * 10)) ] || xs_fail "the program still runs $seconds s after its window was closed"
        sleep 0.1
    done
    XS_STATUS=0
    wait "$XS_PROGRAM_PID" || XS_STATUS=$?
    XS_PROGRAM_PID=
}

# The sanitizers' reports, and anything else alarming, in what the program wrote to stderr.
xs_check_program_stderr() {
    if grep -E -n 'Sanitizer|runtime error:|SUMMARY:|QPainter::|Segmentation|Aborted' "$WORK/program.err" >&2; then
        xs_fail "the program reported the above on stderr (all of it in $WORK/program.err)"
    fi
}
