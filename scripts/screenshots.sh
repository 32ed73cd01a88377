#!/usr/bin/env bash
# Takes the pictures of docs/ again: runs the screenshot tests (Japanese fonts,
# as every test) and converts their BMP files to PNG. The tray menu and the
# batch panel are taken on the virtual desktop with its tray; the dialogs in the
# sandbox's compositor mode, where Wine draws a translucent window blended.
# Run after scripts/test.sh has built everything once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LUMO_SHOT_DIR="$out"
ctest --test-dir build --output-on-failure -R '^e2e\.(TrayMenu\.ScreenshotsForDocs|BatchPanel\.ScreenshotForDocs|SettingsSheet\.ScreenshotsForDocs|MessageShots\.[A-Za-z]*ForDocs)$'
LUMO_SANDBOX_COMPOSITOR=1 ctest --test-dir build --output-on-failure -R '^e2e\.DialogShots\.ScreenshotsForDocs$'
mkdir -p docs
names="tray-menu tray-submenu already-running version exit-question batch-panel rate-popup window-setting window-setting-extended settings-main settings-mouse settings-plugins update-new update-latest update-notice update-failed"
for name in $names; do
  convert "$out/$name.bmp" -strip "docs/$name.png"
done
for name in $names; do ls -l "docs/$name.png"; done

# The same windows on a 144-DPI display (150 %): dpi144-*.png.
out144=$(mktemp -d)
trap 'rm -rf "$out" "$out144"' EXIT
LUMO_SHOT_DIR="$out144" LUMO_SANDBOX_DPI=144 ctest --test-dir build --output-on-failure \
  -R '^e2e\.(TrayMenu\.ScreenshotsForDocs|BatchPanel\.ScreenshotForDocs|SettingsSheet\.ScreenshotsForDocs)$'
LUMO_SHOT_DIR="$out144" LUMO_SANDBOX_DPI=144 LUMO_SANDBOX_COMPOSITOR=1 ctest --test-dir build --output-on-failure \
  -R '^e2e\.DialogShots\.ScreenshotsForDocs$'
for name in tray-menu window-setting-extended settings-main batch-panel; do
  convert "$out144/$name.bmp" -strip "docs/dpi144-$name.png"
  ls -l "docs/dpi144-$name.png"
done
