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
# The fuzzers: a native build of the portable functions with Debian's clang.
cmake --no-warn-unused-cli -S tests/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j"$(nproc)"
bash tests/wine/make-prefix.sh "${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
