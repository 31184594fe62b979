#!/bin/sh
# Installs the build into a temporary root (DESTDIR, prefix /usr) and checks the result: the
# installed binary runs the start-up road on the assets under its own prefix and leaves no
# temporary folder behind; the desktop entry and the metainfo pass their validators; the icon is
# there at every size; the man page passes man_check.sh and names the folders under /usr.
# usage: install_check.sh BUILD_DIR SOURCE_DIR PNG_CHECK APP_ID WORK_DIR
set -eu
build=$1 src=$2 check=$3 app_id=$4 work=$5
rm -rf "$work"
mkdir -p "$work/tmp" "$work/run"
fail() {
    echo "install_check: $*" >&2
    exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
# Every installed file landed under DESTDIR.
while IFS= read -r file; do
    [ -f "$work/root$file" ] || fail "$file was not installed under DESTDIR"
done <"$build/install_manifest.txt"
usr=$work/root/usr
app=$usr/bin/modshelf

# The installed binary takes its assets from its prefix, not from the build tree.
"$app" --help | grep -qx " *here: $usr/share/modshelf" || fail "the installed binary does not name $usr/share/modshelf"
TMPDIR=$work/tmp "$app" --headless --script "$src/tests/sessions/ads/startup_default.session" \
    || fail "the start-up road failed from the installed binary"
printf 'advance 25\nexpect panels AdsDemo s2\nscreenshot list.png\n' >"$work/shot.session"
(cd "$work/run" && TMPDIR=$work/tmp "$app" --headless --script "$work/shot.session") || fail "the main list failed"
"$check" --size 1080x1920 "$work/run/list.png" >/dev/null
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary area: $(ls -A "$work/tmp")"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
for size in 16 24 32 48 64 128 256 512; do
    "$check" --size "${size}x${size}" "$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" >/dev/null \
        || fail "no icon of ${size}x${size}"
done
# The page is made for the prefix of the install, not the one the build was configured with.
sh "$src/tests/packaging/man_check.sh" "$usr/share/man/man1/modshelf.1.gz" "$app" /usr/share/modshelf "$work/man" \
    || fail "the installed man page"

rm -rf "$work"
echo "install_check: installed and started from a temporary prefix"
