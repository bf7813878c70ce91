#!/usr/bin/env bash
# No program looks for its libraries in the folder it is run from. An empty entry of a RUNPATH
# (or RPATH), or one that does not begin with / or $ORIGIN, is read by the loader as relative to
# the current folder: run from a folder holding a stray libQt6Gui.so.6, the program would load
# it. Each FILE's dynamic section is checked, and each PROGRAM is run with --version from a
# folder of stray, broken copies of the libraries it links. With --no-runpath the files carry
# no RUNPATH or RPATH at all, as programs installed under /usr need none.
#
# usage: library-path-test.sh WORK_DIR [--no-runpath] [--run PROGRAM]... FILE...
set -euo pipefail

work=$1
shift
fail() { echo "library-path-test: $*" >&2; exit 1; }
command -v readelf >/dev/null || fail "readelf is not installed (binutils, which build-essential brings)"

none=false
programs=()
files=()
while [ $# -gt 0 ]; do
    case $1 in
        --no-runpath) none=true ;;
        --run) programs+=("$2"); files+=("$2"); shift ;;
        *) files+=("$1") ;;
    esac
    shift
done
[ ${#files[@]} -gt 0 ] || fail "no files to check"

for file in "${files[@]}"; do
    [ -f "$file" ] || fail "$file does not exist"
    # Lines such as: 0x1d (RUNPATH)  Library runpath: [/opt/qt/lib:$ORIGIN]
    paths=$(LC_ALL=C readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*: \[\(.*\)\]$/\1 \2/p')
    [ -z "$paths" ] && continue
    $none && fail "$file carries a $paths"
    while read -r kind list; do
        [[ -n $list && $list != *: && $list != :* && $list != *::* ]] ||
            fail "$file's $kind [$list] has an empty entry, which the loader takes for the current folder"
        IFS=: read -r -a entries <<<"$list"
        for entry in "${entries[@]}"; do
            [[ $entry == /* || $entry == '$ORIGIN'* || $entry == '${ORIGIN}'* ]] ||
                fail "$file's $kind [$list] has the entry '$entry', which the loader reads from the current folder"
        done
    done <<<"$paths"
done

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
for program in "${programs[@]}"; do
    # Every library the program links, by the name the loader looks for, as a file too short to load.
    stray=$work/$(basename "$program")
    mkdir -p "$stray"
    while read -r needed; do
        : > "$stray/$needed"
    done < <(LC_ALL=C readelf -d "$program" | sed -n 's/.*(NEEDED).*: \[\(.*\)\]$/\1/p')
    [ -e "$stray/libQt6Core.so.6" ] || fail "$program links no Qt: nothing to stray from"
    output=$(cd "$stray" && "$program" --version 2>&1) ||
        fail "$program --version run from a folder of stray libraries failed: $output"
    [[ $output == "$(basename "$program") "* ]] || fail "$program --version said: $output"
done
echo "library-path-test: ${#files[@]} files look for no library in the current folder"
