#!/usr/bin/env bash
# Measures one scan tick against the bare enumeration floor with 10, 50 and
# 200 eligible windows of another process, inside the test sandbox.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

cmake --no-warn-unused-cli -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build -j"$(nproc)" --target lumo_bench lumo_testhelper
export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
tests/wine/sandbox.sh build/bin/lumo_bench.exe
