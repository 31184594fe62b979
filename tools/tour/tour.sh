#!/bin/sh
# Screenshots of every screen of the app in its five languages: runs tour.session once per
# language, each in a fresh process and a folder of its own, says so as each language is done,
# and writes index.html beside them: every screen in the five languages side by side.
# usage: tour.sh MODSHELF [OUT_DIR]   (OUT_DIR defaults to ./out/tour)
set -eu
modshelf=$(realpath "$1")
out=${2:-out/tour}
here=$(dirname "$(realpath "$0")")
languages="en:English ru:Russian es:Spanish pt:Portuguese ar:Arabic"
mkdir -p "$out"
out=$(realpath "$out")
shots=$(sed -n 's/^screenshot "\(.*\)"$/\1/p' "$here/tour.session")
count=$(printf '%s\n' "$shots" | wc -l)
for pair in $languages; do
    code=${pair%%:*}
    language=${pair#*:}
    rm -rf "$out/$code"
    mkdir -p "$out/$code"
    work=$(mktemp -d)
    (cd "$out/$code" && "$modshelf" --headless --language "$language" --script "$here/tour.session" \
        --data "$work/data" --gallery "$work/gallery") || { echo "tour: the $language walk failed" >&2; rm -rf "$work"; exit 1; }
    rm -rf "$work"
    echo "tour: $language: $count screens in $out/$code"
done

# The contact sheet: one row per screen, one column per language, each picture a link to itself.
{
    cat <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>ModShelf: every screen in five languages</title>
<style>
body { background: #0b1626; color: #e8eef8; font-family: sans-serif; margin: 24px; }
table { border-collapse: collapse; }
th { font-weight: 600; padding: 6px 8px; text-align: left; position: sticky; top: 0; background: #0b1626; }
td { padding: 6px 8px; vertical-align: top; }
td.screen { font-size: 14px; color: #9fb3d1; width: 120px; }
img { width: 216px; height: 384px; display: block; border-radius: 8px; }
</style>
</head>
<body>
<h1>ModShelf: every screen in five languages</h1>
<table>
<tr><th>Screen</th>
HEAD
    for pair in $languages; do printf '<th>%s</th>' "${pair#*:}"; done
    printf '</tr>\n'
    for shot in $shots; do
        printf '<tr><td class="screen">%s</td>' "$(printf '%s' "${shot%.png}" | tr '-' ' ')"
        for pair in $languages; do
            code=${pair%%:*}
            printf '<td><a href="%s/%s"><img src="%s/%s" alt="%s, %s" loading="lazy"></a></td>' \
                "$code" "$shot" "$code" "$shot" "${shot%.png}" "${pair#*:}"
        done
        printf '</tr>\n'
    done
    printf '</table>\n</body>\n</html>\n'
} > "$out/index.html"
echo "tour: every screen in five languages: $out/index.html"
