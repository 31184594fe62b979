#!/bin/sh
# The tour in five languages: every walk ends with every expectation held, and every
# screenshot it names is written and not blank.
# usage: tour_check.sh MODSHELF PNG_CHECK TOUR_DIR OUT_DIR
set -eu
modshelf=$1
check=$2
tour=$3
out=$4
rm -rf "$out"
sh "$tour/tour.sh" "$modshelf" "$out"
per_language=$(grep -c '^screenshot ' "$tour/tour.session")
"$check" --size 1080x1920 --count $((per_language * 5)) "$out"/*/*.png
