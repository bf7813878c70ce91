#!/usr/bin/env bash
# A picture saved onto a read-only file system is refused with that reason, not with the "is
# not writable" that would send the user to the file's permissions, and what was there stays.
# The file system is a tmpfs mounted read-only in a mount namespace of the test's own, so the
# test needs no root: without user namespaces it is skipped.
#
# usage: read-only-test.sh FIGURE_RENDER WORK_DIR
set -uo pipefail

render=$1 work=$2
fail() { echo "read-only-test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/ro"
trap 'rm -rf "$work"' EXIT

if [ "${RF_IN_NAMESPACE:-}" != 1 ]; then
    unshare --user --map-root-user --mount true 2>/dev/null ||
        { echo "read-only-test: no user and mount namespaces here: skipped"; exit 77; }
    RF_IN_NAMESPACE=1 unshare --user --map-root-user --mount bash "$0" "$@"
    exit
fi

mount -t tmpfs tmpfs "$work/ro" || fail "cannot mount a tmpfs"
printf 'kept\n' > "$work/ro/old.png"
mount -o remount,ro "$work/ro" || fail "cannot make the tmpfs read-only"

for name in old.png new.png; do
    "$render" tree --age 3 --out "$work/ro/$name" > "$work/out" 2> "$work/err"
    status=$?
    [ $status -ne 0 ] || fail "$name: written onto a read-only file system with status 0"
    grep -q "the file system is read-only\|Read-only file system" "$work/err" ||
        fail "$name: the reason is not the read-only file system: $(cat "$work/err")"
    grep -q "not writable" "$work/err" && fail "$name: blamed on the file's permissions: $(cat "$work/err")"
    echo "-- $name: $(cat "$work/err")"
done
[ "$(cat "$work/ro/old.png")" = kept ] || fail "the file there before changed"
[ ! -e "$work/ro/new.png" ] || fail "a new file appeared"
umount "$work/ro"
echo PASS
