#!/usr/bin/env bash
# Installs what is missing, configures build/ for the MinGW-w64 cross build and
# builds (extra arguments go to the build, e.g. --target lumo_bench), then makes
# sure the template Wine prefix of the tests is current.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
cmake --no-warn-unused-cli -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build -j"$(nproc)" "$@"
bash tests/wine/make-prefix.sh "${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
