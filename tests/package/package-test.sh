#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from the build, with nothing for lintian to
# warn of, unpacked with dpkg -x into a scratch root, its files where a desktop and man look for
# them, its programs carrying no RUNPATH, its metadata valid, and its figure-render writing byte
# for byte what the built one writes.
#
# usage: package-test.sh BUILD_DIR BUILT_FIGURE_RENDER WORK_DIR LICENSE
set -euo pipefail

build=$1 built=$2 work=$3 license=$4
fail() { echo "package-test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# Debian's own checks, the pedantic and informational ones shown too; an error or a warning
# fails. (Run as root, lintian says so on stderr, which is no finding.)
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"
# Its status is 1 where it found an error, 2 where it could not look. Its scratch files (an
# ELF index it leaves behind) go to the work folder, not /tmp.
status=0
mkdir -p "$work/lintian-tmp" || fail "could not make $work/lintian-tmp"
TMPDIR="$work/lintian-tmp" lintian -I -E --pedantic "$deb" > "$work/lintian.txt" 2> "$work/lintian.err" || status=$?
[ $status -le 1 ] || { cat "$work/lintian.err" >&2; fail "lintian could not check $(basename "$deb") (status $status)"; }
if grep -E '^[EW]: ' "$work/lintian.txt" >&2; then
    fail "lintian finds the above in $(basename "$deb") (everything it said: $work/lintian.txt)"
fi
grep -q . "$work/lintian.txt" && { echo "package-test: lintian's notes:"; cat "$work/lintian.txt"; }

# dpkg-shlibdeps named the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
        fail "Depends lacks $library: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/recursive-figures usr/bin/figure-render \
            usr/share/man/man1/recursive-figures.1.gz usr/share/man/man1/figure-render.1.gz \
            usr/share/applications/recursive-figures.desktop \
            usr/share/metainfo/org.example.recursive.figures.metainfo.xml \
            usr/share/doc/recursive-figures/copyright usr/share/doc/recursive-figures/changelog.gz; do
    [ -s "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/recursive-figures.png
    [ -s "$root/$icon" ] || fail "the package lacks /$icon"
    [ "$(file -b "$root/$icon" | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] ||
        fail "/$icon is not $size x $size: $(file -b "$root/$icon")"
done
metainfo=$root/usr/share/metainfo/org.example.recursive.figures.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the AppStream metainfo does not validate"
# A hint is no failure to desktop-file-validate; here it is.
desktop-file-validate "$root/usr/share/applications/recursive-figures.desktop" > "$work/desktop.txt" 2>&1 ||
    { cat "$work/desktop.txt" >&2; fail "the desktop entry does not validate"; }
[ ! -s "$work/desktop.txt" ] || { cat "$work/desktop.txt" >&2; fail "desktop-file-validate has the above to say"; }

# The licence's terms are LICENSE's, word for word; the changelog's latest entry is this
# version, of the day the metainfo gives as its release.
doc=$root/usr/share/doc/recursive-figures
sed -n '/^Permission is hereby granted/,$p' "$license" | sed '/^$/d' > "$work/license-terms"
[ -s "$work/license-terms" ] || fail "$license has no MIT terms"
sed -n '/^License: Expat$/,$p' "$doc/copyright" | sed -n 's/^ //p' | grep -vx '\.' > "$work/copyright-terms"
cmp -s "$work/license-terms" "$work/copyright-terms" || fail "the copyright file's terms are not LICENSE's"
latest=$(gzip -dc "$doc/changelog.gz" | head -n 1)
[[ $latest == "recursive-figures ($(dpkg-deb -f "$deb" Version)) "* ]] ||
    fail "the changelog's latest entry is not this version: $latest"
signed=$(gzip -dc "$doc/changelog.gz" | grep -m 1 '^ -- ' | sed 's/.*>  //')
released=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$(date -u -d "$signed" +%F)" = "$released" ] ||
    fail "the changelog's latest entry is of $signed, the metainfo's release of $released"
for page in recursive-figures figure-render; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH "\?'"${page^^}"'"\? "\?1"\?' ||
        fail "$page.1.gz is not a section-1 manual page"
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q 'MIT licence' ||
        fail "$page.1.gz does not name the licence"
done
gzip -dc "$root/usr/share/man/man1/figure-render.1.gz" | grep -q -- 'segments' ||
    fail "figure-render's manual page does not describe --segments"

# Installed under /usr, the programs find their libraries where the system keeps them: they
# carry no RUNPATH, and none of them is looked for in the folder they are run from.
bash "$(dirname "$0")/library-path-test.sh" "$work/library-path" --no-runpath \
    --run "$root/usr/bin/recursive-figures" --run "$root/usr/bin/figure-render" ||
    fail "the installed programs' library path is wrong"

installed=$root/usr/bin/figure-render
same() {  # same NAME ARGS...: both print the same, and both succeed
    local name=$1
    shift
    "$built" "$@" > "$work/$name.built" || fail "built figure-render $* failed"
    "$installed" "$@" > "$work/$name.installed" || fail "installed figure-render $* failed"
    cmp -s "$work/$name.built" "$work/$name.installed" || fail "figure-render $* differs once installed"
}
same version --version
same help --help
same sierpinski sierpinski --age 12 --segments
same tree tree --age 14 --rnd 10 --press 2 --segments
same dragon dragon --age 16 --segments
for format in png pbm; do
    "$built" tree --age 12 --rnd 20 --out "$work/built.$format" || fail "built figure-render --out failed"
    "$installed" tree --age 12 --rnd 20 --out "$work/installed.$format" || fail "installed figure-render --out failed"
    cmp -s "$work/built.$format" "$work/installed.$format" || fail "the installed figure-render's $format differs"
done
[ "$("$installed" --version)" = "figure-render $(dpkg-deb -f "$deb" Version)" ] ||
    fail "the installed version is not the package's"
"$root/usr/bin/recursive-figures" --version | grep -qx "recursive-figures $(dpkg-deb -f "$deb" Version)" ||
    fail "the installed program's version is not the package's"
echo "package-test: $(basename "$deb") is whole"
