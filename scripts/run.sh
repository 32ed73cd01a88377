#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumo under Wine.
# On your display when DISPLAY is set, otherwise on a private Xvfb display.
# The Wine prefix is private to this checkout (build/wine-run), never ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DLUMO_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

template="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
bash tests/wine/make-prefix.sh "$template"
export WINEPREFIX="$root/build/wine-run"
[ -d "$WINEPREFIX" ] || cp -a "$template" "$WINEPREFIX"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  read -r display_no <&3
  export DISPLAY=":$display_no"
  echo "No display: Lumo runs on Xvfb $DISPLAY (Ctrl+C ends it)."
fi

cd build/bin
wine lumo.exe
