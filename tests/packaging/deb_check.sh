#!/bin/sh
# Makes the Debian package with CPack and checks it: its name, its dependencies, the files an
# installed app needs, the man page's folders, and no error from lintian.
# usage: deb_check.sh BUILD_DIR VERSION WORK_DIR
set -eu
build=$1 version=$2 work=$3
rm -rf "$work"
mkdir -p "$work/tmp"
# What the tools leave in the temporary area (lintian's caches) goes with the work folder.
TMPDIR=$work/tmp
export TMPDIR
fail() {
    echo "deb_check: $*" >&2
    exit 1
}
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/modshelf_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libcurl4 libharfbuzz0b libfribidi0 libfontconfig1 fonts-noto-core; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/list"
for file in ./usr/bin/modshelf ./usr/lib/modshelf/libmodshelf_http.so ./usr/share/modshelf/scenes/index.json ./usr/share/modshelf/streaming/furn.mcpack \
    ./usr/share/applications/ ./usr/share/metainfo/ ./usr/share/icons/hicolor/256x256/apps/ \
    ./usr/share/man/man1/modshelf.1.gz ./usr/share/doc/modshelf/copyright; do
    grep -q "^$file" "$work/list" || fail "the package lacks $file"
done

# The package's man page names the folders under the package's prefix.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man1/modshelf.1.gz | zcat | grep -qx '\.I /usr/share/modshelf' \
    || fail "the man page's FILES does not name /usr/share/modshelf"

lintian --fail-on error "$deb" 2>/dev/null || fail "lintian found errors"
rm -rf "$work"
echo "deb_check: $deb is lintian-clean"
