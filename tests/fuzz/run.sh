#!/usr/bin/env bash
# Runs one fuzzer for a bounded time from its seed corpus; fails on a crash
# (the input is kept in build/fuzz/artifacts/<name>/ to replay: <fuzzer> <file>).
# Arguments: fuzzer binary, seed corpus folder, seconds.
set -uo pipefail
bin=${1:?fuzzer}; seeds=${2:?corpus}; seconds=${3:-30}
name=$(basename "$bin")
if [ ! -x "$bin" ]; then
  echo "FAIL: $bin is not built (scripts/build.sh builds the fuzzers into build/fuzz)"
  exit 1
fi
artifacts="$(dirname "$bin")/artifacts/$name"
mkdir -p "$artifacts"
# New inputs go to a scratch folder: the seed corpus in the repository stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" "$seeds" >"$work.log" 2>&1
rc=$?
tail -n 25 "$work.log"
rm -f "$work.log"
if [ $rc -ne 0 ]; then
  echo "FAIL: $name found a crash or a broken property (exit $rc); inputs in $artifacts"
  exit 1
fi
echo "$name: no crash in ${seconds} s"
