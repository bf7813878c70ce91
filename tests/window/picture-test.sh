#!/usr/bin/env bash
# Keeping a figure, in the real program in a real X server: Ctrl+S and the save dialog write
# the drawing area's picture, byte for byte the file figure-render writes for the same fields,
# size and press, in each of the three formats; the dialog comes back in the folder last saved
# into, proposing a name made of the drawn figure's fields; saving neither draws nor moves the
# random sequence on; a file that cannot be written brings up a message box and leaves nothing
# behind; Ctrl+Shift+C and the context menu's "Copy Picture" put the picture on the clipboard,
# read back here through the X server; an area without a figure offers neither, while the
# menu's first entry, Draw, draws it.
#
# usage: picture-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

# Two image files with the same pixels. The program writes the file after its dialog has
# gone, and under its final name only once it is whole.
same_pixels() {
    local what=$1 actual=$2 wanted=$3 tries=0
    until [ -f "$actual" ]; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || xs_fail "$what: $actual was not written within 10 s"
        sleep 0.1
    done
    "$PROBE" compare "$actual" "$wanted" || xs_fail "$what: $(basename "$actual") is not $(basename "$wanted")"
    xs_note "$what: $(basename "$actual") holds the pixels of $(basename "$wanted")"
}

# A saved file and figure-render's of the same figure hold the same bytes: one writer makes both.
same_bytes() {
    local what=$1 actual=$2 wanted=$3
    cmp -s "$actual" "$wanted" || xs_fail "$what: $(basename "$actual") differs from $(basename "$wanted") byte for byte"
    xs_note "$what: $(basename "$actual") holds the bytes of $(basename "$wanted")"
}

# Ctrl+S, then in the dialog either a typed file name or, with no argument, the one proposed.
save_with_keys() {
    xs_focus_main
    xdotool key ctrl+s
    xs_wait_window '^Save Picture As$'
    local dialog=$XS_FOUND
    if [ $# -gt 0 ]; then
        xdotool key ctrl+a type "$1"
    fi
    xdotool key Return
    xs_wait_window_gone '^Save Picture As$'
    [ -n "$dialog" ]
}

# The menu window $1's place and size: MX MY MW MH. Its three entries, Draw, Copy Picture and
# Save Picture As…, share its height.
menu_geometry() {
    local info
    info=$(xwininfo -id "$1") || xs_fail "xwininfo failed on the menu"
    MX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    MY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    MW=$(sed -n 's/^ *Width: *//p' <<<"$info")
    MH=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# How many black pixels the menu window $1 shows below its first entry, Draw, which is always
# enabled: the entries' text is black while they are enabled and grey while they are not.
menu_black() {
    menu_geometry "$1"
    local top=$((MH * 2 / 5))
    "$PROBE" count "$MX" $((MY + top)) "$MW" $((MH - top)) 000000
}

# Everything under WORK apart from the logs, for telling whether a step left anything behind.
listing() {
    (cd "$WORK" && find . -path ./runtime -prune -o -print | grep -v -e '^\./program\.' -e '^\./xvfb\.log$' | sort)
}

xs_begin "$@"
mkdir -p "$WORK/references" "$WORK/pictures"

# --- Saving ----------------------------------------------------------------------------------
xs_set_field SpinEdit5 10
xs_set_field SpinEdit2 12
xs_pointer_away
first=$(xs_render --in "$WORK/references" tree-press1.png tree --age 12 --rnd 10 --press 1)
xs_expect_area "tree Age 12, RND 10, first press" "$first"

save_with_keys "$WORK/pictures/first.png"
same_pixels "Ctrl+S, a typed name" "$WORK/pictures/first.png" "$first"
same_bytes "Ctrl+S, a typed name" "$WORK/pictures/first.png" "$first"

# The fields change without a redraw: the name proposed is still that of the tree shown, and
# the dialog opens where the last picture went.
xs_set_field SpinEdit3 40
save_with_keys
same_pixels "Ctrl+S, the name proposed" "$WORK/pictures/tree-age12-l25-r25-rnd10-h120.png" "$first"
same_bytes "Ctrl+S, the name proposed" "$WORK/pictures/tree-age12-l25-r25-rnd10-h120.png" "$first"

for format in bmp pbm; do
    save_with_keys "$WORK/pictures/tree.$format"
    wanted=$(xs_render --in "$WORK/references" "tree-press1.$format" tree --age 12 --rnd 10 --press 1)
    same_pixels "Ctrl+S as $format" "$WORK/pictures/tree.$format" "$wanted"
    same_bytes "Ctrl+S as $format" "$WORK/pictures/tree.$format" "$wanted"
done

# Saving drew nothing: the area still shows the first tree, and the button draws the second
# tree of the sequence.
xs_pointer_away
xs_expect_area "after four saves" "$first"
xs_click_button SpeedButton2
xs_pointer_away
second=$(xs_render --in "$WORK/references" tree-press2.png tree --age 12 --left 40 --rnd 10 --press 2)
xs_expect_area "the next press after the saves" "$second"

# --- A file that cannot be written -----------------------------------------------------------
# The tests run as root, whom no permission bit stops; a folder that is a regular file stops
# everyone.
printf 'not a folder\n' >"$WORK/plain-file"
before=$(listing)
xs_focus_main
xdotool key ctrl+s
xs_wait_window '^Save Picture As$'
xdotool key ctrl+a type "$WORK/plain-file/tree.png"
xdotool key Return
xs_wait_window '^recursive-figures$'
box=$XS_FOUND
xs_wait_window_gone '^Save Picture As$'
xs_note "a folder that is a file: the message box is up"
xdotool windowfocus --sync "$box" key Return
xs_wait_window_gone '^recursive-figures$'
[ "$(listing)" = "$before" ] || xs_fail "the failed save left something behind: $(diff <(echo "$before") <(listing))"
[ "$(cat "$WORK/plain-file")" = "not a folder" ] || xs_fail "the failed save changed the file in its way"
xs_note "the failed save left nothing behind"
xs_pointer_away
xs_expect_area "after the failed save" "$second"

# --- Copying ---------------------------------------------------------------------------------
xs_focus_main
xdotool key ctrl+shift+c
"$PROBE" clipboard "$WORK/clipboard-keys.png" || xs_fail "Ctrl+Shift+C put no image on the clipboard"
same_pixels "Ctrl+Shift+C" "$WORK/clipboard-keys.png" "$second"

# The context menu: Down goes to the first entry that is enabled.
xs_show_page 3
xs_set_field SpinEdit6 10
xs_pointer_away
dragon=$(xs_render --in "$WORK/references" dragon-10.png dragon --age 10)
xs_expect_area "dragon Age 10" "$dragon"
xdotool mousemove $((AX + 100)) $((AY + 100)) click 3
xs_wait_window '^recursive-figures$'
sleep 0.3
black=$(menu_black "$XS_FOUND")
[ "$black" -gt 0 ] || xs_fail "the menu over a figure shows its entries disabled (no black pixels)"
xs_note "the menu over a figure: its entries are enabled ($black black pixels)"
xdotool key Down Down Return
xs_wait_window_gone '^recursive-figures$'
"$PROBE" clipboard "$WORK/clipboard-menu.png" || xs_fail "Copy Picture put no image on the clipboard"
same_pixels "Copy Picture" "$WORK/clipboard-menu.png" "$dragon"
xdotool mousemove $((AX + 100)) $((AY + 100)) click 3
xs_wait_window '^recursive-figures$'
xdotool key Down Down Down Return
xs_wait_window '^Save Picture As$'
xdotool key Escape
xs_wait_window_gone '^Save Picture As$'
xs_note "Save Picture As… opens the dialog"

# An area without a figure: the menu's entries are disabled, and the keys do nothing.
xs_show_page 1
xs_expect_area_fill "Sierpinski page, nothing drawn" "$FACE"
xdotool mousemove $((AX + 100)) $((AY + 100)) click 3
xs_wait_window '^recursive-figures$'
sleep 0.3
black=$(menu_black "$XS_FOUND")
[ "$black" = 0 ] || xs_fail "the menu over an empty area shows enabled entries ($black black pixels)"
xs_note "the menu over an empty area: its entries are disabled"
# A click on the disabled Save Picture As…, the last entry.
menu_geometry "$XS_FOUND"
xs_click_at $((MX + MW / 2)) $((MY + MH * 5 / 6))
sleep 0.5
xs_window_shown '^Save Picture As$' && xs_fail "a disabled entry opened the save dialog"
xdotool key Escape
xs_wait_window_gone '^recursive-figures$'
xs_focus_main
xdotool key ctrl+shift+c ctrl+s
sleep 1
xs_window_shown '^Save Picture As$' && xs_fail "Ctrl+S opened the dialog for an area without a figure"
"$PROBE" clipboard "$WORK/clipboard-empty.png" || xs_fail "the clipboard lost its picture"
same_pixels "nothing copied from an empty area" "$WORK/clipboard-empty.png" "$dragon"

# The menu's Draw draws the page's figure, as its button would.
xdotool mousemove $((AX + 100)) $((AY + 100)) click 3
xs_wait_window '^recursive-figures$'
xdotool key Down Return
xs_wait_window_gone '^recursive-figures$'
xs_pointer_away
xs_expect_area "the menu's Draw" "$(xs_render --in "$WORK/references" sierpinski-1.png sierpinski --age 1)"

xs_end
echo "PASS"
