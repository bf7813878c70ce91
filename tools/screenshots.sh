#!/usr/bin/env bash
# Takes the README's screenshots from the real program: each figure page with a figure on it,
# in a private X server, saved as docs/screenshot-sierpinski.png, docs/screenshot-dragon.png
# and docs/screenshot-tree.png.
#
# usage: tools/screenshots.sh [BUILD_DIR [FOLDER]]
#   BUILD_DIR: default build, built here if need be; FOLDER: where the screenshots go, docs by
#   default (another folder, to compare them with those in docs without touching them)
#
# The server runs no window manager, so a screenshot is the window's client area, without a
# frame. The tree comes last: its command gives the window its nearly black colour, which the
# tab row shows from then on.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
DOCS=${2:-$ROOT/docs}

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" || exit 1
cmake --build "$BUILD" -j"$(nproc)" --target recursive-figures figure-render screen-probe || exit 1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/rf-screenshots.XXXXXX") || exit 1

# shellcheck source=../tests/window/x-session.sh
source "$ROOT/tests/window/x-session.sh"
# shellcheck disable=SC2016,SC2034 # run by x-session.sh at exit, expanded then
XS_ON_EXIT='rm -rf "$WORK"'
xs_begin "$BUILD/bin/recursive-figures" "$BUILD/bin/figure-render" "$BUILD/bin/screen-probe" "$WORK"
mkdir -p "$DOCS" || xs_fail "could not make $DOCS"

# Shows a page, lets FIELDS_AND_VALUES be typed (layout name, value, ...), waits until the
# drawing area shows figure-render's picture of the figure, and saves the window.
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
    xs_expect_area "$name" "$(xs_render "$name-expected.png" $render_args)"
    "$PROBE" grab "$WX" "$WY" "$WW" "$WH" "$DOCS/screenshot-$name.png" || xs_fail "could not grab the window"
    echo "wrote $DOCS/screenshot-$name.png"
}

shoot 1 sierpinski "sierpinski --age 6" SpinEdit1 6
shoot 3 dragon "dragon --age 14" SpinEdit6 14
# RND first: it raises no event. Typing Age 10 passes through Age 1, whose tree takes no
# random numbers, so the tree shown is the first of the sequence after start.
shoot 2 tree "tree --age 10 --rnd 10 --press 1" SpinEdit5 10 SpinEdit2 10

xs_close_program
