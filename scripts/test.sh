#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
bash scripts/build.sh

jobs="${LUMO_TEST_JOBS:-$(nproc)}"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" "$@"
