#!/bin/sh
# Installs the pinned add-on tools into DIR (which holds package.json and package-lock.json)
# with npm ci, unless DIR already holds the install of exactly that lock file.
set -eu
dir=$1
stamp=$dir/node_modules/.modshelf-installed-lock
if cmp -s "$dir/package-lock.json" "$stamp" 2>/dev/null; then
    exit 0
fi
cd "$dir"
npm ci --no-audit --no-fund --ignore-scripts --prefer-offline
cp package-lock.json "$stamp"
