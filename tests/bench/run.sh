#!/usr/bin/env bash
# Measures one scan tick against the bare enumeration floor with 10, 50 and
# 200 eligible windows of another process, inside the test sandbox.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
bash scripts/build.sh --target lumo_bench lumo_testhelper
tests/wine/sandbox.sh build/bin/lumo_bench.exe
