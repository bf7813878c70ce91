#!/usr/bin/env bash
# What the window says when it cannot start as asked, each time in one line on stderr and
# nothing on stdout. Without a display it says that it needs one, naming the platform plugin and
# the ways to give it one, with status 1: not Qt's abort, whose hint to reinstall the program
# sends the user the wrong way. A platform plugin that Qt does not have is named as such, also
# status 1, and the display is not blamed for it. An argument that is neither the program's nor
# one of Qt's gets status 2. Qt's own options still start the window.
#
# usage: start-failure-test.sh PROGRAM WORK_DIR
set -uo pipefail

PROGRAM=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
# Qt wants its runtime folder to be the user's alone.
chmod 700 "$WORK"
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number with no server behind it.
dead=
for number in 4095 4094 4093 4092; do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || { dead=":$number"; break; }
done
[ -n "$dead" ] || fail "every display number tried has a server"

# What / status / the parts of the line, split by ";" / what it must not say / the environment
# -- the arguments.
nodisplay="needs a display;-platform offscreen"
cases=(
    "nothing set|1|$nodisplay;platform plugin \"xcb\";(DISPLAY is not set)|Reinstalling|"
    "QT_QPA_PLATFORM=xcb|1|$nodisplay;platform plugin \"xcb\";(DISPLAY is not set)|Reinstalling|QT_QPA_PLATFORM=xcb"
    "a display without a server|1|$nodisplay;platform plugin \"xcb\";(DISPLAY is $dead, which does not answer)|Reinstalling|DISPLAY=$dead"
    "-platform xcb over QT_QPA_PLATFORM=offscreen|1|$nodisplay;platform plugin \"xcb\";(DISPLAY is not set)|Reinstalling|QT_QPA_PLATFORM=offscreen -- -platform xcb"
    "a list whose last plugin finds no display|1|$nodisplay;platform plugin \"xcb\";(DISPLAY is $dead, which does not answer)|bogus|DISPLAY=$dead -- -platform bogus;xcb"
    "a plugin Qt lacks, a display set|1|Qt has no platform plugin \"bogus\"; it has |needs a display|DISPLAY=$dead -- -platform bogus"
    "a plugin Qt lacks, from the environment|1|Qt has no platform plugin \"nowhere\"; it has |needs a display|QT_QPA_PLATFORM=nowhere"
    "an unknown option|2|unknown argument \"--bogus\"|needs a display|QT_QPA_PLATFORM=offscreen -- --bogus"
    "a word after Qt's options|2|unknown argument \"picture.png\"|needs a display|QT_QPA_PLATFORM=offscreen -- -style fusion picture.png"
    "--help with another argument|2|--help goes alone|needs a display|QT_QPA_PLATFORM=offscreen -- --help --version"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what want says never run <<<"$case"
    settings=${run%%--*}
    arguments=
    [ "$settings" = "$run" ] || arguments=${run#*-- }
    # shellcheck disable=SC2086 # the settings and arguments are words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u QT_DEBUG_PLUGINS \
        XDG_RUNTIME_DIR="$WORK" $settings timeout 20 "$PROGRAM" $arguments >"$WORK/out" 2>"$WORK/err"
    status=$?
    [ "$status" = "$want" ] || { cat "$WORK/err" >&2; fail "$what: status $status, not $want"; }
    [ ! -s "$WORK/out" ] || fail "$what: wrote to the standard output: $(cat "$WORK/out")"
    lines=$(wc -l <"$WORK/err")
    [ "$lines" = 1 ] || { cat "$WORK/err" >&2; fail "$what: $lines lines on stderr, not one"; }
    message=$(cat "$WORK/err")
    [[ $message == "recursive-figures: "* ]] || fail "$what: the line is not the program's: $message"
    IFS=';' read -r -a parts <<<"$says"
    for part in "${parts[@]}"; do
        grep -qF -- "$part" <<<"$message" || fail "$what: the message lacks '$part': $message"
    done
    grep -qiF -- "$never" <<<"$message" && fail "$what: the message speaks of '$never': $message"
    echo "-- $what: $message"
done

# Qt's own options, and nothing else, start the window, which runs until it is stopped.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$WORK" timeout 2 "$PROGRAM" -platform offscreen -style fusion \
    >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" = 124 ] || { cat "$WORK/err" >&2; fail "-platform offscreen -style fusion: ended with status $status"; }
echo "-- Qt's own options: the window ran until stopped"
echo "PASS"
