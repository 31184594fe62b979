#!/bin/sh
# The tour on four shapes, in a language of each direction (the look checks see every screen in
# all five): every walk ends with every expectation held, every screenshot it names is written at
# its shape's size and not blank, and the contact sheet shows each of them.
# usage: tour_check.sh MODSHELF PNG_CHECK TOUR_DIR OUT_DIR
set -eu
modshelf=$1
check=$2
tour=$3
out=$4
rm -rf "$out"
MODSHELF_TOUR_LANGUAGES="en:English ar:Arabic" sh "$tour/tour.sh" "$modshelf" "$out" > "$out.log"
per_language=$(grep -c '^screenshot ' "$tour/tour.session")
for shape in phone-20x9:1080x2400 phone-16x9:1080x1920 tablet:1600x2560 tablet-landscape:2560x1600; do
    "$check" --size "${shape#*:}" --count $((per_language * 2)) "$out/${shape%%:*}"/*/*.png
done
# One progress line per shape and language, then the sheet.
test "$(grep -c '^tour: [a-z0-9-]* [A-Za-z]*: [0-9]* screens in ' "$out.log")" -eq 8
for png in "$out"/*/*/*.png; do
    shown=${png#"$out"/}
    grep -q "<img src=\"$shown\"" "$out/index.html" || { echo "index.html does not show $shown" >&2; exit 1; }
done
# The toast is caught on screen: the saved skin's page is not the page before saving.
for dir in "$out"/*/*/; do
    ! cmp -s "$dir/16-skin-page.png" "$dir/17-skin-saved.png" || { echo "$dir: 17-skin-saved.png shows no toast" >&2; exit 1; }
done
