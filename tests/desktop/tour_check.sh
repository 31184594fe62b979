#!/bin/sh
# The tour in five languages: every walk ends with every expectation held, every screenshot it
# names is written and not blank, and the contact sheet shows each of them.
# usage: tour_check.sh MODSHELF PNG_CHECK TOUR_DIR OUT_DIR
set -eu
modshelf=$1
check=$2
tour=$3
out=$4
rm -rf "$out"
sh "$tour/tour.sh" "$modshelf" "$out" > "$out.log"
per_language=$(grep -c '^screenshot ' "$tour/tour.session")
"$check" --size 1080x1920 --count $((per_language * 5)) "$out"/*/*.png
# One progress line per language, then the sheet.
test "$(grep -c '^tour: [A-Za-z]*: [0-9]* screens in ' "$out.log")" -eq 5
for png in "$out"/*/*.png; do
    shown=${png#"$out"/}
    grep -q "<img src=\"$shown\"" "$out/index.html" || { echo "index.html does not show $shown" >&2; exit 1; }
done
# The toast is caught on screen: the saved skin's page is not the page before saving.
for dir in "$out"/*/; do
    ! cmp -s "$dir/16-skin-page.png" "$dir/17-skin-saved.png" || { echo "$dir: 17-skin-saved.png shows no toast" >&2; exit 1; }
done
