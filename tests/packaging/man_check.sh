#!/bin/sh
# Checks the built man page: groff reads it without a single warning, lexgrog finds its NAME line,
# every flag that --help lists (the same table the page is made from) has an entry of its own
# with the description beneath it, no entry is there that --help lacks, FILES names the data
# folder of the install prefix, and neither the page nor --help sends the reader to a README.
# usage: man_check.sh PAGE.1.gz MODSHELF DATA_DIR WORK_DIR
set -eu
page=$1 app=$2 data_dir=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "man_check: $*" >&2
    exit 1
}
export MANWIDTH=80
unset MAN_KEEP_FORMATTING

man --warnings=w -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings" || fail "man could not format $page"
[ ! -s "$work/warnings" ] || { cat "$work/warnings" >&2; fail "groff warns about $page"; }
lexgrog "$page" | grep -q '"modshelf - ' || fail "lexgrog finds no NAME line in $page"
man -E UTF-8 -l "$page" >"$work/page.txt" 2>&1 || fail "man could not show $page"

# A flag's line in --help: two spaces, the flag and its value, then two spaces or the line's end.
"$app" --help >"$work/help.txt"
grep '^  -' "$work/help.txt" >"$work/flag-lines.txt"
flag_line='^  \(-[^ ]*\)\( [^ ][^ ]*\)\{0,1\}\(  .*\)\{0,1\}$'
sed -n "s/$flag_line/\\1\\2/p" "$work/flag-lines.txt" | sort >"$work/help-flags.txt"
if grep -v "$flag_line" "$work/flag-lines.txt" >&2; then fail "--help runs these flags into their descriptions"; fi
for flag in '--inject-resize WxH@S' '--inject-minimise D@S' '--quit-after-frames N' '--ads-delay NAME=SECONDS'; do
    grep -qxF -- "$flag" "$work/help-flags.txt" || fail "--help lacks $flag"
done

# An entry of the page: the flag and its value alone on a line at the tag indent.
sed -n 's/^       \(-[^ ]*\( [^ ]*\)\{0,1\}\)$/\1/p' "$work/page.txt" | sort >"$work/page-flags.txt"
missing=$(comm -23 "$work/help-flags.txt" "$work/page-flags.txt")
[ -z "$missing" ] || fail "the page has no entry of their own for: $missing"
extra=$(comm -13 "$work/help-flags.txt" "$work/page-flags.txt")
[ -z "$extra" ] || fail "the page has entries that --help lacks: $extra"

sed -n '/^FILES$/,/^[A-Z]/p' "$work/page.txt" | grep -qx "       $data_dir" || fail "FILES does not name $data_dir"
! grep -qi readme "$work/page.txt" "$work/help.txt" || fail "the page or --help points at a README"

count=$(wc -l <"$work/help-flags.txt")
rm -rf "$work"
echo "man_check: $page has an entry for each of the $count flags of --help"
