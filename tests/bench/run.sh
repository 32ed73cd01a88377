#!/usr/bin/env bash
# The benchmark, in the test sandbox (every Wine process pinned to one CPU):
# one scan tick against the bare enumeration floor, lumo's idle cost against a
# floor poller, and growth over menu showings and dialog openings, printed as
# one table; then how long the main window goes without answering over many
# windows. Takes a few minutes. Arguments go to the program ("scan", "idle",
# "lumo", "input", "many", "first" or "hidden" for one part, "--quick" for a
# tenth of the growth steps).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

export LUMO_WINE_TEMPLATE="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
bash scripts/build.sh --target lumo_bench
echo "machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(wine --version)"
tests/wine/sandbox.sh build/bin/lumo_bench.exe "$@"
