#!/bin/sh
# Every C++ source of the tree is as the repository's .clang-format lays it out, by Debian's
# clang-format 14 (scripts/deps.sh installs it; another version formats a little differently).
# usage: format_check.sh SOURCE_DIR
set -eu
src=$1
format=clang-format-14
command -v "$format" > /dev/null 2>&1 || { echo "format_check: $format is missing (Debian package clang-format-14)" >&2; exit 1; }
cd "$src"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over every file: it names each file and line that differs.
# shellcheck disable=SC2086
if ! "$format" --style=file --dry-run --Werror $files; then
    echo "format_check: the files above are not as $format lays them out (run: $format -i FILE)" >&2
    exit 1
fi
