#!/bin/sh
# A seed makes the same session every time: the same actions, frames and screens (what a
# shrink and a report of a seed rely on), and another seed another session.
# usage: same_seed.sh MODSHELF
set -u
modshelf=$1
first=$("$modshelf" --headless --monkey 9 --monkey-actions 400 | head -1)
second=$("$modshelf" --headless --monkey 9 --monkey-actions 400 | head -1)
other=$("$modshelf" --headless --monkey 10 --monkey-actions 400 | head -1)
status=0
case $first in
    "monkey: seed 9: 400 actions ("*) ;;
    *) echo "same_seed: unexpected report: $first" >&2; status=1 ;;
esac
[ "$first" = "$second" ] || { echo "same_seed: seed 9 ran differently twice:\n$first\n$second" >&2; status=1; }
[ "${first#monkey: seed 9: }" != "${other#monkey: seed 10: }" ] || { echo "same_seed: seeds 9 and 10 ran alike" >&2; status=1; }
exit $status
