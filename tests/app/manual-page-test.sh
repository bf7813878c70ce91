#!/usr/bin/env bash
# The window's manual page carries what the README says a user needs beyond --help: every key,
# every field with its range, saving, printing and the dialog's settings file; and groff reads
# it without a warning.
#
# usage: manual-page-test.sh PAGE.1.gz
set -uo pipefail

PAGE=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -s "$PAGE" ] || fail "$PAGE is missing"
# Long lines without hyphenation, so that a phrase is never split.
text=$(gzip -dc "$PAGE" | groff -man -Tascii -P-cbou -rLL=1000n -rHY=0 2>/dev/null | tr -s " ") || fail "groff could not render $PAGE"
warnings=$(gzip -dc "$PAGE" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
for section in KEYS FIELDS "SAVING A PICTURE" PRINTING FILES; do
    grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
for part in F5 Esc Ctrl+S Ctrl+Shift+C Shift+F10 Menu -stopped "read-only" Ctrl+Tab Ctrl+PageDown Ctrl+Shift+Tab Ctrl+PageUp \
    "Age (Sierpinski triangle)" "Age (tree)" "LeftAngle, RightAngle" RND Height "Age (dragon polyline)" \
    "up to 24" "up to 32" "1,000,000" "QtProject.conf" "PNG" "BMP" "PBM" "SVG" "PDF" Ctrl+P "Print..." "20 MB"; do
    grep -qF -- "$part" <<<"$text" || fail "the page does not mention '$part'"
done
echo "PASS"
