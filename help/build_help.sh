#!/usr/bin/env bash
# Compiles the help pages beside this script, with the screenshots of docs/,
# into OUTDIR/lumo.chm. A broken link or a missing picture fails the build:
# chmcmd scans the pages and warns about both.
# Usage: build_help.sh OUTDIR
# The pages, contents and index are Shift_JIS (CP932): the viewer reads the
# table of contents and the index in the code page of the help file's
# language (Japanese), and the pages say charset=Shift_JIS.
# chmcmd writes its output beside the project file and its exit status cannot
# be trusted (0 for a missing project, 217 for a crash), so it runs on a copy
# and the result is checked here. Quiet on success unless chmcmd warns.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: build_help.sh OUTDIR" >&2; exit 2; }
src=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
out=$1
command -v chmcmd >/dev/null || { echo "build_help: chmcmd not found (Debian package fp-utils)" >&2; exit 1; }

# A page saved as UTF-8 by mistake would show as garbage in the viewer.
for f in "$src"/*.html "$src"/*.hh[cpk] "$src"/*.css; do
  if ! iconv -f CP932 -t UTF-8 <"$f" >/dev/null 2>&1; then
    echo "build_help: $(basename -- "$f") is not valid Shift_JIS (CP932)" >&2; exit 1
  fi
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$f" && iconv -f UTF-8 -t UTF-8 <"$f" >/dev/null 2>&1; then
    echo "build_help: $(basename -- "$f") looks like UTF-8; save it as Shift_JIS (CP932)" >&2; exit 1
  fi
done

# chmcmd checks that a linked page exists, not the place in it: a link to an
# id no page holds opens the page at its top without a word.
python3 - "$src" <<'PY' || exit 1
import glob, os, re, sys
src = sys.argv[1]
pages = {os.path.basename(p): open(p, encoding='cp932').read() for p in glob.glob(os.path.join(src, '*.html'))}
ids = {name: set(re.findall(r'\bid="([^"]+)"', text)) for name, text in pages.items()}
bad = []
for path in sorted(glob.glob(os.path.join(src, '*.html')) + glob.glob(os.path.join(src, '*.hh[ck]'))):
    name = os.path.basename(path)
    for page, anchor in re.findall(r'(?:href|value)="([\w.-]*\.html)?#([^"]+)"', open(path, encoding='cp932').read()):
        if anchor not in ids.get(page or name, ()):
            bad.append('%s: %s#%s' % (name, page or name, anchor))
for b in bad:
    print('build_help: no such place: ' + b, file=sys.stderr)
sys.exit(1 if bad else 0)
PY

work=$(mktemp -d -- "${TMPDIR:-/tmp}/lumo-help.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
cp -- "$src"/*.html "$src"/*.hh[cpk] "$src"/*.css "$work/"
# The pages show the screenshots of docs/ (listed in [FILES] of lumo.hhp).
cp -- "$src"/../docs/*.png "$work/"
log=$work/chmcmd.log
rc=0
(cd -- "$work" && chmcmd lumo.hhp) >"$log" 2>&1 || rc=$?

# Drop chmcmd's banner and progress lines; anything left is worth reading.
notes=$(grep -v -e '^chmcmd, a CHM compiler' -e '^Writing CHM ' -e '^Note: Index items:' -e '^[[:space:]]*$' "$log" || true)
chm=$work/lumo.chm
if [ "$rc" -ne 0 ] || [ ! -s "$chm" ] || [ "$(head -c 4 -- "$chm")" != ITSF ] \
   || grep -q -i -e 'error' -e 'exception' -e 'warning' <<<"$notes"; then
  cat -- "$log" >&2
  echo "build_help: compiling lumo.chm failed (chmcmd status $rc)" >&2
  exit 1
fi
[ -z "$notes" ] || printf '%s\n' "$notes" >&2

# chmcmd stamps the compile time in two places, the ITSF header and the #SYSTEM
# entry with code 10; zeroed, the same pages give the same file.
python3 - "$chm" <<'PY' || { echo "build_help: cannot clear the time stamps of lumo.chm" >&2; exit 1; }
import struct, sys
path = sys.argv[1]
d = bytearray(open(path, 'rb').read())
def encint(i):
    v = 0
    while True:
        c = d[i]; i += 1; v = (v << 7) | (c & 0x7F)
        if c < 0x80: return v, i
version, = struct.unpack_from('<I', d, 4)
dir_off, dir_len = struct.unpack_from('<QQ', d, 0x48)
content = struct.unpack_from('<Q', d, 0x58)[0] if version >= 3 else dir_off + dir_len
assert d[dir_off:dir_off + 4] == b'ITSP'
head, = struct.unpack_from('<I', d, dir_off + 8)
chunk, = struct.unpack_from('<I', d, dir_off + 0x10)
count, = struct.unpack_from('<I', d, dir_off + 0x2C)
system = None
for c in range(count):
    base = dir_off + head + c * chunk
    if d[base:base + 4] != b'PMGL': continue
    i, end = base + 20, base + chunk - struct.unpack_from('<I', d, base + 4)[0]
    while i < end:
        n, i = encint(i); name = bytes(d[i:i + n]); i += n
        sec, i = encint(i); off, i = encint(i); length, i = encint(i)
        if name == b'/#SYSTEM' and sec == 0: system = (content + off, length)
assert system, '#SYSTEM not found in the uncompressed section'
struct.pack_into('<I', d, 0x10, 0)
i, end = system[0] + 4, system[0] + system[1]
while i + 4 <= end:
    code, size = struct.unpack_from('<HH', d, i)
    if code == 10: d[i + 4:i + 4 + size] = bytes(size)
    i += 4 + size
open(path, 'wb').write(d)
PY

mkdir -p -- "$out"
cp -- "$chm" "$out/.lumo.chm.tmp.$$"
mv -f -- "$out/.lumo.chm.tmp.$$" "$out/lumo.chm"
