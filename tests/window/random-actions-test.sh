#!/usr/bin/env bash
# A few hundred seeded random clicks and keys over all pages of the real program in a real X
# server. Afterwards the program must still run, show no error box, draw each figure as
# figure-render does, and end normally when its window is closed, with nothing on stderr from
# the sanitizers (in a build with them).
#
# usage: random-actions-test.sh PROGRAM FIGURE_RENDER SCREEN_PROBE WORK_DIR [SEED [COUNT]]
# Every action is written to WORK_DIR/actions.log; the same seed makes the same actions.
set -uo pipefail

SEED=${5:-1}
COUNT=${6:-400}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

# bash's own generator, seeded: the actions are the same on every run with this seed.
RANDOM=$SEED

# Sets the variable named $1 to a whole number from $2 to $3. The number is drawn in this
# shell: a subshell, such as $(...), seeds its RANDOM afresh, and its numbers would differ from
# run to run.
pick() {
    printf -v "$1" '%d' $(($2 + RANDOM % ($3 - $2 + 1)))
}

act() {
    echo "$*" >>"$LOG"
}

# What the test believes of the window. Ages are kept moderate so that no run takes long: an
# Age is set only to a value at most its page's ceiling, an up arrow is clicked only where the
# Age is known to be below it. Anything that may change a field behind the test's back (a click
# at a random place, keys typed into whatever has the focus) makes its value unknown, and an
# unknown value only ever goes down or is set anew.
PAGE=2
AGE=(0 1 1 1)       # per page 1..3; -1 = unknown
CEILING=(0 9 12 16) # Sierpinski, tree, dragon
# Per page 1..3: its Age field and its button; the tree's other fields.
AGE_FIELD=('' SpinEdit1 SpinEdit2 SpinEdit6)
BUTTON=('' SpeedButton1 SpeedButton2 SpeedButton3)
TREE_FIELDS=(SpinEdit3 SpinEdit4 SpinEdit5 SpinEdit7)

forget_all() {
    PAGE=0
    AGE=(0 -1 -1 -1)
}

is_figure_page() {
    [ "$PAGE" -ge 1 ] && [ "$PAGE" -le 3 ]
}

random_page() {
    local page
    pick page 1 4
    act "show page $page"
    xs_click_tab "$page"
    PAGE=$page
}

random_action() {
    # A figure page's actions need to know the page; otherwise show one first.
    if [ "$PAGE" = 0 ]; then
        random_page
        return
    fi
    local choice
    pick choice 0 99
    if [ "$choice" -lt 10 ]; then
        random_page
    elif [ "$choice" -lt 20 ]; then
        is_figure_page || { random_page; return; }
        act "button on page $PAGE"
        xs_click_button "${BUTTON[$PAGE]}"
    elif [ "$choice" -lt 34 ]; then
        is_figure_page || { random_page; return; }
        local value
        pick value -2 "${CEILING[$PAGE]}"
        act "set Age on page $PAGE to $value"
        xs_set_field "${AGE_FIELD[$PAGE]}" "$value"
        AGE[PAGE]=$value
    elif [ "$choice" -lt 44 ]; then
        is_figure_page || { random_page; return; }
        local age=${AGE[$PAGE]}
        if [ "$age" != -1 ] && [ "$age" -lt "${CEILING[$PAGE]}" ]; then
            act "Age up arrow on page $PAGE"
            xs_click_up "${AGE_FIELD[$PAGE]}"
            AGE[PAGE]=$((age + 1))
        else
            act "Age down arrow on page $PAGE"
            xs_click_down "${AGE_FIELD[$PAGE]}"
            [ "$age" = -1 ] || AGE[PAGE]=$((age - 1))
        fi
    elif [ "$choice" -lt 52 ]; then
        is_figure_page || { random_page; return; }
        act "Age down arrow on page $PAGE"
        xs_click_down "${AGE_FIELD[$PAGE]}"
        [ "${AGE[$PAGE]}" = -1 ] || AGE[PAGE]=$((AGE[PAGE] - 1))
    elif [ "$choice" -lt 60 ]; then
        # The Up and Down keys, into the Age field after a click on it.
        is_figure_page || { random_page; return; }
        local age=${AGE[$PAGE]} key=Down
        if [ "$age" != -1 ] && [ "$age" -lt "${CEILING[$PAGE]}" ] && [ $((RANDOM % 2)) = 0 ]; then
            key=Up
        fi
        act "key $key in the Age field of page $PAGE"
        xs_click_field "${AGE_FIELD[$PAGE]}"
        xdotool key "$key"
        if [ "$age" != -1 ]; then
            [ "$key" = Up ] && AGE[PAGE]=$((age + 1)) || AGE[PAGE]=$((age - 1))
        fi
    elif [ "$choice" -lt 70 ]; then
        # Keys that are refused, or that edit without adding digits, into whatever has the
        # focus: the Age field afterwards may hold anything, or another field the focus.
        local keys=(a z Z space period comma minus plus BackSpace Delete Home End Left Right Return KP_Enter
            Escape Tab shift+Tab ctrl+a ctrl+z shift+Home shift+End Insert F1)
        local key=${keys[$((RANDOM % ${#keys[@]}))]}
        act "key $key"
        xdotool key "$key"
        is_figure_page && AGE[PAGE]=-1
    elif [ "$choice" -lt 78 ]; then
        # The tree's other fields, read at its next run.
        [ "$PAGE" = 2 ] || { random_page; return; }
        local which=$((RANDOM % 4)) value
        case $which in
        0 | 1) pick value -400 400 ;;
        2) pick value -1 40 ;;
        3) pick value -200 400 ;;
        esac
        act "set tree field ${TREE_FIELDS[$which]} to $value"
        xs_set_field "${TREE_FIELDS[$which]}" "$value"
        # Its arrows too, now and then.
        if [ $((RANDOM % 3)) = 0 ]; then
            act "its down arrow"
            xs_click_down "${TREE_FIELDS[$which]}"
        fi
    elif [ "$choice" -lt 85 ]; then
        local x y
        pick x 0 $((WW - 1))
        pick y 0 $((WH - 1))
        act "click at ($x, $y) of the window"
        xs_click_at $((WX + x)) $((WY + y))
        forget_all
    elif [ "$choice" -lt 88 ]; then
        is_figure_page || { random_page; return; }
        local wheel=$((4 + RANDOM % 2))
        act "wheel $wheel over the Age field of page $PAGE"
        xs_at_control "${AGE_FIELD[$PAGE]}" 24 11 click $wheel
    elif [ "$choice" -lt 90 ]; then
        is_figure_page || { random_page; return; }
        act "double click in the Age field of page $PAGE"
        xs_at_control "${AGE_FIELD[$PAGE]}" 24 11 click --repeat 2 --delay 40 1
    elif [ "$choice" -lt 92 ]; then
        # An arrow held long enough to repeat a few steps (it repeats after 400 ms, then every
        # 100 ms), always downwards.
        is_figure_page || { random_page; return; }
        act "Age down arrow held on page $PAGE"
        xs_at_control "${AGE_FIELD[$PAGE]}" 57 16 mousedown 1 sleep 0.7 mouseup 1
        AGE[PAGE]=-1
    elif [ "$choice" -lt 95 ]; then
        local width height
        pick width 560 1100
        pick height 320 900
        act "resize to ${width}x$height"
        xs_resize "$width" "$height"
    else
        local x y
        pick x 0 $((WW - 1))
        pick y 0 $((WH - 1))
        act "pointer to ($x, $y) of the window"
        xdotool mousemove $((WX + x)) $((WY + y))
    fi
}

xs_begin "$@"
LOG=$WORK/actions.log
xs_note "seed $SEED, $COUNT actions (logged in $LOG)"

for ((i = 1; i <= COUNT; i++)); do
    random_action
    xs_program_running || {
        cat "$WORK/program.err" >&2
        xs_fail "the program ended during action $i: $(tail -n 1 "$LOG")"
    }
done
xs_note "all $COUNT actions sent"

# --- The program still works -----------------------------------------------------------------
xs_resize 717 506
xs_pointer_away

# No error box came up: it would bear the program's name as its title.
boxes=$(xdotool search --onlyvisible --name '^recursive-figures$' 2>/dev/null)
[ -z "$boxes" ] || xs_fail "an error box is up: $(for w in $boxes; do xdotool getwindowname "$w"; done)"

# Each page in turn, its fields set afresh: its button draws what figure-render draws.
final_check() {
    local page=$1 name=$2
    shift 2
    xs_click_tab "$page"
    xs_pointer_away
    xs_render "$name.png" "$@" >/dev/null
}
final_check 1 sierpinski-4 sierpinski --age 4
xs_set_field SpinEdit1 4
xs_pointer_away
xs_wait_page 1
xs_click_button SpeedButton1
xs_pointer_away
xs_expect_area "Sierpinski after the random actions" "$WORK/sierpinski-4.png"

final_check 3 dragon-9 dragon --age 9
xs_set_field SpinEdit6 9
xs_pointer_away
xs_wait_page 3
xs_click_button SpeedButton3
xs_pointer_away
xs_expect_area "dragon after the random actions" "$WORK/dragon-9.png"

# Without jitter the tree does not depend on how many trees came before.
final_check 2 tree-7 tree --age 7
xs_set_field SpinEdit3 25
xs_set_field SpinEdit4 25
xs_set_field SpinEdit5 0
xs_set_field SpinEdit7 120
xs_set_field SpinEdit2 7
xs_pointer_away
xs_wait_page 2
xs_click_button SpeedButton2
xs_pointer_away
xs_expect_area "tree after the random actions" "$WORK/tree-7.png"

# --- Closing ---------------------------------------------------------------------------------
xs_end
xs_note "closed normally"
echo "PASS"
