#!/usr/bin/env bash
# Installs what is missing, builds, and packs the release: build/dist/lumo-4.33.zip
# (lumo.exe, LumoHook.dll, lumotoggle.exe, lumo.chm, readme.txt and sdk/ in one
# folder) and build/dist/SHA256SUMS beside it. The zip is packed twice and the two
# must be the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/build.sh
dist="$root/build/dist"
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
python3 scripts/dist.py build/bin "$again" >/dev/null
python3 scripts/dist.py build/bin "$dist"
if ! cmp -s "$again/SHA256SUMS" "$dist/SHA256SUMS"; then
  echo "package.sh: two packings of the same build differ" >&2
  exit 1
fi
echo "Checksums: $dist/SHA256SUMS"
