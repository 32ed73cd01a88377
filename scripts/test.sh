#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
cmake --no-warn-unused-cli -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build -j"$(nproc)"

export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
bash tests/wine/make-prefix.sh "$LUMO_WINE_TEMPLATE"

jobs="${LUMO_TEST_JOBS:-$(nproc)}"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" "$@"
