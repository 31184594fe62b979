#!/bin/sh
# Screenshots of every screen of the app in its five languages: runs tour.session once per
# language, each in a fresh process and a folder of its own, and says where they are.
# usage: tour.sh MODSHELF [OUT_DIR]   (OUT_DIR defaults to ./out/tour)
set -eu
modshelf=$(realpath "$1")
out=${2:-out/tour}
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
out=$(realpath "$out")
for pair in en:English ru:Russian es:Spanish pt:Portuguese ar:Arabic; do
    code=${pair%%:*}
    language=${pair#*:}
    rm -rf "$out/$code"
    mkdir -p "$out/$code"
    work=$(mktemp -d)
    (cd "$out/$code" && "$modshelf" --headless --language "$language" --script "$here/tour.session" \
        --data "$work/data" --gallery "$work/gallery") || { echo "tour: the $language walk failed" >&2; rm -rf "$work"; exit 1; }
    rm -rf "$work"
done
echo "screenshots of every screen in five languages: $out/{en,ru,es,pt,ar}"
