#!/usr/bin/env bash
# A sanitized program closed in the ordinary way ends with status 0, as a developer meets it
# when running it by hand with the Makefile's sanitizer settings and no desktop session: no
# session bus, so that libdbus tries to start one, fails, and keeps a buffer to the end. The
# leak suppression file hides that buffer, and the same run without it shows that what the
# file hides is libdbus's alone: a suppression that also swallowed a leak of ours would pass
# the first run and hide a fault for good.
#
# usage: leak-check-test.sh PROGRAM SCREEN_PROBE LEAK_SUPPRESSIONS WORK_DIR
set -uo pipefail

PROGRAM=$1
PROBE=$2
SUPPRESSIONS=$3
WORK=$4
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$HERE/x-session.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
[ -s "$SUPPRESSIONS" ] || xs_fail "no suppression file at $SUPPRESSIONS"

xs_start_xvfb
# What x-session.sh sets to keep libdbus quiet is what a hand run lacks.
unset DBUS_SESSION_BUS_ADDRESS
# As the Makefile sets them: a leak report aborts, and so ends in status 134.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Starts the program, waits for its window, closes it as a window manager's close button
# would, and keeps what it wrote to stderr as $WORK/$1.err.
start_and_close() {
    xs_start_program
    xs_close_program 60
    cp "$WORK/program.err" "$WORK/$1.err"
    xs_note "$1: status $XS_STATUS"
}

export LSAN_OPTIONS="print_suppressions=0:suppressions=$SUPPRESSIONS"
start_and_close suppressed
[ "$XS_STATUS" = 0 ] || { cat "$WORK/suppressed.err" >&2; xs_fail "closed with the suppressions, the program ended with status $XS_STATUS"; }
xs_check_program_stderr

unset LSAN_OPTIONS
start_and_close unsuppressed
# Each leak the report lists ("Direct leak of ...", its frames, a blank line) must have a frame
# in libdbus; a report with none listed, or with any other, is not the one the file is for.
leaks=$(grep -Ec '^(Direct|Indirect) leak of' "$WORK/unsuppressed.err")
others=$(awk '/^(Direct|Indirect) leak of/ { inleak = 1; dbus = 0; next }
              inleak && /libdbus-1\.so/ { dbus = 1 }
              inleak && /^[[:space:]]*$/ { if (!dbus) others++; inleak = 0 }
              END { if (inleak && !dbus) others++; print others + 0 }' "$WORK/unsuppressed.err")
if [ "$XS_STATUS" = 0 ]; then
    [ "$leaks" = 0 ] || xs_fail "status 0, yet $leaks leaks reported (in $WORK/unsuppressed.err)"
    xs_note "without the suppressions no leak either: libdbus no longer keeps its buffer here"
else
    [ "$XS_STATUS" = 134 ] && [ "$leaks" -gt 0 ] ||
        { cat "$WORK/unsuppressed.err" >&2; xs_fail "without the suppressions: status $XS_STATUS and $leaks leaks reported"; }
    [ "$others" = 0 ] ||
        { cat "$WORK/unsuppressed.err" >&2; xs_fail "$others of the $leaks leaks are not libdbus's"; }
    xs_note "without the suppressions: status 134, $leaks leaks, all in libdbus"
fi
echo "leak-check-test: the ordinary close ends with status 0"
