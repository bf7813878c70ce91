#!/usr/bin/env bash
# Takes the README's screenshots from the real program: each figure page with a figure on it,
# in a private X server, saved as docs/screenshot-sierpinski.png, docs/screenshot-dragon.png
# and docs/screenshot-tree.png.
#
# usage: tools/screenshots.sh [BUILD_DIR]     (default: build; built here if need be)
#
# The server runs no window manager, so a screenshot is the window's client area, without a
# frame. The tree comes last: its command gives the window its nearly black colour, which the
# tab row shows from then on.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
DOCS=$ROOT/docs

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" || exit 1
cmake --build "$BUILD" -j"$(nproc)" --target recursive-figures figure-render screen-probe || exit 1
PROGRAM=$BUILD/bin/recursive-figures
RENDER=$BUILD/bin/figure-render
PROBE=$BUILD/bin/screen-probe
WORK=$(mktemp -d "${TMPDIR:-/tmp}/rf-screenshots.XXXXXX")

# shellcheck source=../tests/window/x-session.sh
source "$ROOT/tests/window/x-session.sh"
cleanup() {
    xs_stop
    rm -rf "$WORK"
}

xs_start_xvfb
trap cleanup EXIT
xs_start_program
xs_pointer_away
FACE=$(xs_pixel 30 400)
mkdir -p "$DOCS"

# Shows a page, lets FIELDS_AND_VALUES be typed (row value ...), waits until the drawing area
# shows figure-render's picture of the figure, and saves the window.
shoot() {
    local page=$1 name=$2 render_args=$3
    shift 3
    xs_click_tab "$page"
    xs_pointer_away
    xs_wait_page "$page"
    while [ $# -ge 2 ]; do
        xs_set_field "$1" "$2"
        shift 2
    done
    xs_pointer_away
    # shellcheck disable=SC2086 # the figure's arguments, split on purpose
    "$RENDER" $render_args --size "${AW}x$AH" --out "$WORK/$name-expected.png" || xs_fail "figure-render failed"
    xs_expect_area "$name" "$WORK/$name-expected.png"
    "$PROBE" grab "$WX" "$WY" "$WW" "$WH" "$DOCS/screenshot-$name.png" || xs_fail "could not grab the window"
    echo "wrote docs/screenshot-$name.png"
}

shoot 1 sierpinski "sierpinski --age 6" 32 6
shoot 3 dragon "dragon --age 14" 32 14
# RND first: it raises no event. Typing Age 10 passes through Age 1, whose tree takes no
# random numbers, so the tree shown is the first of the sequence after start.
shoot 2 tree "tree --age 10 --rnd 10 --press 1" 184 10 32 10

xs_close_program
