#!/usr/bin/env bash
# Takes the tray menu pictures of docs/ again: runs the screenshot test (Japanese
# fonts, virtual desktop, as every test) and converts its BMP files to PNG.
# Run after scripts/test.sh has built everything once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
LUMO_SHOT_DIR="$out" ctest --test-dir build --output-on-failure -R '^e2e\.TrayMenu\.ScreenshotsForDocs$'
mkdir -p docs
for name in tray-menu tray-submenu; do
  convert "$out/$name.bmp" -strip "docs/$name.png"
done
ls -l docs/tray-menu.png docs/tray-submenu.png
