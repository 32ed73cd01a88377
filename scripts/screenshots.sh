#!/usr/bin/env bash
# Takes the pictures of docs/ again: runs the screenshot tests (Japanese fonts,
# virtual desktop, as every test) and converts their BMP files to PNG.
# Run after scripts/test.sh has built everything once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LUMO_SHOT_DIR="$out" ctest --test-dir build --output-on-failure -R '^e2e\.(TrayMenu|SettingsSheet)\.ScreenshotsForDocs$'
names="tray-menu tray-submenu settings-main settings-mouse settings-plugins"
mkdir -p docs
for name in $names; do
  convert "$out/$name.bmp" -strip "docs/$name.png"
done
for name in $names; do ls -l "docs/$name.png"; done
