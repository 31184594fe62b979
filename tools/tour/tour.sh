#!/bin/sh
# Screenshots of every screen of the app in its five languages on four shapes of screen (a 20:9
# phone with its status and navigation bars over the app, a 16:9 phone, a tablet held either way): runs
# tour.session once per shape and language, each in a fresh process and a folder of its own,
# says so as each is done, and writes index.html beside them: every screen in the five languages
# side by side, shape by shape.
# usage: tour.sh MODSHELF [OUT_DIR]   (OUT_DIR defaults to ./out/tour)
# MODSHELF_TOUR_LANGUAGES="en:English ar:Arabic" walks fewer languages.
set -eu
modshelf=$(realpath "$1")
out=${2:-out/tour}
here=$(dirname "$(realpath "$0")")
languages=${MODSHELF_TOUR_LANGUAGES:-"en:English ru:Russian es:Spanish pt:Portuguese ar:Arabic"}
# name:width:height:density:insets (top, bottom, left, right, in pixels)
shapes="phone-20x9:1080:2400:2.625:63,126,0,0 phone-16x9:1080:1920:2.625:0,0,0,0 tablet:1600:2560:2:48,96,0,0 tablet-landscape:2560:1600:2:48,96,0,0"
mkdir -p "$out"
out=$(realpath "$out")
shots=$(sed -n 's/^screenshot "\(.*\)"$/\1/p' "$here/tour.session")
count=$(printf '%s\n' "$shots" | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for shape in $shapes; do
    IFS=: read -r name width height density insets <<EOF_SHAPE
$shape
EOF_SHAPE
    # The shape, set before the app's first frame, then the walk.
    { printf 'display %s %s %s\ninsets %s\n' "$width" "$height" "$density" "$(printf '%s' "$insets" | tr ',' ' ')"
      cat "$here/tour.session"; } > "$work/$name.session"
    for pair in $languages; do
        code=${pair%%:*}
        language=${pair#*:}
        rm -rf "$out/$name/$code" "$work/data" "$work/gallery"
        mkdir -p "$out/$name/$code"
        (cd "$out/$name/$code" && "$modshelf" --headless --language "$language" --script "$work/$name.session" \
            --data "$work/data" --gallery "$work/gallery") || { echo "tour: the $language walk on $name failed" >&2; exit 1; }
        echo "tour: $name $language: $count screens in $out/$name/$code"
    done
done

# The contact sheet: a section per shape, in it one row per screen and one column per language,
# each picture a link to itself.
{
    cat <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>ModShelf: every screen in five languages on four screens</title>
<style>
body { background: #0b1626; color: #e8eef8; font-family: sans-serif; margin: 24px; }
table { border-collapse: collapse; margin-bottom: 40px; }
th { font-weight: 600; padding: 6px 8px; text-align: left; position: sticky; top: 0; background: #0b1626; }
td { padding: 6px 8px; vertical-align: top; }
td.screen { font-size: 14px; color: #9fb3d1; width: 120px; }
img { width: 216px; height: auto; display: block; border-radius: 8px; }
</style>
</head>
<body>
<h1>ModShelf: every screen in five languages on four screens</h1>
HEAD
    for shape in $shapes; do
        IFS=: read -r name width height density insets <<EOF_SHAPE
$shape
EOF_SHAPE
        printf '<h2 id="%s">%s: %s &times; %s pixels, %s pixels per dp, insets %s</h2>\n' \
            "$name" "$name" "$width" "$height" "$density" "$insets"
        printf '<table>\n<tr><th>Screen</th>'
        for pair in $languages; do printf '<th>%s</th>' "${pair#*:}"; done
        printf '</tr>\n'
        for shot in $shots; do
            printf '<tr><td class="screen">%s</td>' "$(printf '%s' "${shot%.png}" | tr '-' ' ')"
            for pair in $languages; do
                code=${pair%%:*}
                printf '<td><a href="%s/%s/%s"><img src="%s/%s/%s" alt="%s, %s, %s" loading="lazy"></a></td>' \
                    "$name" "$code" "$shot" "$name" "$code" "$shot" "${shot%.png}" "${pair#*:}" "$name"
            done
            printf '</tr>\n'
        done
        printf '</table>\n'
    done
    printf '</body>\n</html>\n'
} > "$out/index.html"
echo "tour: every screen in five languages on four screens: $out/index.html"
