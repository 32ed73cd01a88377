#!/usr/bin/env bash
# Installs what is missing, builds the release and packs it: build/dist/lumo-4.33.zip
# (lumo.exe, LumoHook.dll, lumotoggle.exe, lumo.chm, readme.txt and sdk/ in one
# folder) and build/dist/SHA256SUMS beside it. The zip is packed twice and the two
# must be the same bytes.
# The release has a build folder of its own, build/release, configured afresh on
# every run with one fixed configuration (no tests, the flags written out here, not
# taken from the environment or from how build/ was configured), so the zip's bytes
# depend on the sources only, whatever the checkout's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
release="$root/build/release"
# The flags of the default configuration the tests run against, the checkout's
# path mapped away from whatever the compiler records (__FILE__, debug info).
flags="-ffile-prefix-map=$root/=./"
mkdir -p "$release"
rm -f "$release/CMakeCache.txt"
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u RCFLAGS -u CPPFLAGS \
  cmake --no-warn-unused-cli -S . -B "$release" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DLUMO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS= -DCMAKE_SHARED_LINKER_FLAGS= >/dev/null
cmake --build "$release" -j"${LUMO_JOBS:-$(nproc)}"

dist="$root/build/dist"
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
python3 scripts/dist.py "$release/bin" "$again" >/dev/null
python3 scripts/dist.py "$release/bin" "$dist"
if ! cmp -s "$again/SHA256SUMS" "$dist/SHA256SUMS"; then
  echo "package.sh: two packings of the same build differ" >&2
  exit 1
fi
echo "Checksums: $dist/SHA256SUMS"
