#!/usr/bin/env bash
# Without a display the window says in one line that it needs one, naming the platform plugin
# and the ways to give it one, and ends with status 1: not Qt's abort, whose hint to reinstall
# the program sends the user the wrong way.
#
# usage: no-display-test.sh PROGRAM WORK_DIR
set -uo pipefail

PROGRAM=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"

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

# What / plugin named / variable named / the environment and arguments of the run.
cases=(
    "nothing set|xcb|DISPLAY is not set|"
    "QT_QPA_PLATFORM=xcb|xcb|DISPLAY is not set|QT_QPA_PLATFORM=xcb"
    "a display without a server|xcb|DISPLAY is $dead, which does not answer|DISPLAY=$dead"
    "-platform xcb over QT_QPA_PLATFORM=offscreen|xcb|DISPLAY is not set|QT_QPA_PLATFORM=offscreen -- -platform xcb"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what plugin setting run <<<"$case"
    settings=${run%%--*}
    arguments=
    [ "$settings" = "$run" ] || arguments=${run#*-- }
    # shellcheck disable=SC2086 # the settings and arguments are words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u QT_DEBUG_PLUGINS \
        XDG_RUNTIME_DIR="$WORK" $settings timeout 20 "$PROGRAM" $arguments >"$WORK/out" 2>"$WORK/err"
    status=$?
    [ "$status" = 1 ] || { cat "$WORK/err" >&2; fail "$what: status $status, not 1"; }
    [ ! -s "$WORK/out" ] || fail "$what: wrote to the standard output: $(cat "$WORK/out")"
    lines=$(wc -l <"$WORK/err")
    [ "$lines" = 1 ] || { cat "$WORK/err" >&2; fail "$what: $lines lines on stderr, not one"; }
    message=$(cat "$WORK/err")
    for part in "recursive-figures: " "needs a display" "platform plugin \"$plugin\"" "($setting)" \
        "-platform offscreen"; do
        grep -qF -- "$part" <<<"$message" || fail "$what: the message lacks '$part': $message"
    done
    grep -q "Reinstalling" <<<"$message" && fail "$what: Qt's own message came through: $message"
    echo "-- $what: $message"
done
echo "PASS"
