#!/usr/bin/env bash
# The deliverables are GUI programs that import system DLLs only and carry a
# Japanese version resource naming the product: 32-bit ones, and the 64-bit
# hook library and its host for 64-bit Windows.
set -u
bin=${1:?usage: binaries.sh BIN_DIR}
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|wininet|msvcrt|ole32|oleaut32|shlwapi|version|imm32)\.dll$'
fail=0
check() {
  local file=$1 kind=$2 objdump=i686-w64-mingw32-objdump
  [ -f "$bin/$file" ] || { echo "missing: $file"; fail=1; return; }
  local desc
  desc=$(file -b "$bin/$file")
  case "$desc" in
    "PE32+ executable (GUI) x86-64"*) [ "$kind" = exe64 ] || { echo "$file: $desc"; fail=1; }; objdump=x86_64-w64-mingw32-objdump ;;
    "PE32+ executable (DLL) (GUI) x86-64"*) [ "$kind" = dll64 ] || { echo "$file: $desc"; fail=1; }; objdump=x86_64-w64-mingw32-objdump ;;
    "PE32 executable (GUI) Intel 80386"*) [ "$kind" = exe ] || { echo "$file: $desc"; fail=1; } ;;
    "PE32 executable (DLL) (GUI) Intel 80386"*) [ "$kind" != exe ] || { echo "$file: $desc"; fail=1; } ;;
    # A plugin's subsystem means nothing to the loader; the sample is built as plugin authors build theirs.
    "PE32 executable (DLL) (console) Intel 80386"*) [ "$kind" = plugin ] || { echo "$file: $desc"; fail=1; } ;;
    *) echo "$file: not a GUI PE of its kind: $desc"; fail=1 ;;
  esac
  while read -r dll; do
    echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed" || { echo "$file imports $dll"; fail=1; }
  done < <($objdump -p "$bin/$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

# File version, product version, the product name and the recorded file name,
# read from the VS_VERSIONINFO tree; "-" when the resource is missing.
version_info() {
  python3 - "$1" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
start = d.find('VS_VERSION_INFO'.encode('utf-16-le')) - 6
def node(off):
    length, vlen, typ = struct.unpack_from('<HHH', d, off)
    end = d.find(b'\0\0', off + 6)
    while (end - off) % 2: end = d.find(b'\0\0', end + 1)
    key = d[off + 6:end].decode('utf-16-le')
    val = (end + 2 + 3) & ~3
    size = vlen * 2 if typ == 1 else vlen
    kids, k = [], (val + size + 3) & ~3
    while k < off + length:
        kids.append(node(k)); k = (k + kids[-1][3] + 3) & ~3
    return key, d[val:val + size], kids, length
if start < 0:
    print('-'); sys.exit()
key, fixed, kids, _ = node(start)
sig, _, fms, fls, pms, pls = struct.unpack_from('<6I', fixed)
ver = lambda ms, ls: '%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
strings, trans = {}, ''
for k, v, sub, _ in kids:
    if k == 'StringFileInfo':
        for table, _, rows, _ in sub:
            strings = {n: t.decode('utf-16-le').rstrip('\0') for n, t, _, _ in rows}
            lang = table
    if k == 'VarFileInfo':
        trans = '%04x%04x' % struct.unpack_from('<HH', sub[0][1])
print(' '.join([ver(fms, fls), ver(pms, pls), lang, trans,
                strings.get('FileVersion', '').replace(' ', ''), strings.get('ProductVersion', '').replace(' ', ''),
                strings.get('ProductName', ''), strings.get('OriginalFilename', '')]))
PY
}
expect_version() {  # file, file version, recorded file name
  local fv=$2 comma=${2//./,}
  local want="$fv 4.0.0.0 041103a4 041103a4 $comma 4,0,0,0 ルーモ $3"
  local got
  got=$(version_info "$bin/$1")
  [ "$got" = "$want" ] || { echo "$1 version: expected [$want], got [$got]"; fail=1; }
}

check lumo.exe exe
check LumoHook.dll dll
check lumotoggle.exe exe
check LumoHook64.dll dll64
check lumohook64.exe exe64
check keeprate.dll plugin
expect_version lumo.exe 4.0.0.0 Lumo.exe
expect_version LumoHook.dll 1.0.0.1 LumoHook.dll
expect_version lumotoggle.exe 4.0.0.0 lumotoggle.exe
expect_version LumoHook64.dll 1.0.0.1 LumoHook64.dll
expect_version lumohook64.exe 4.0.0.0 lumohook64.exe
expect_version keeprate.dll 1.0.0.0 keeprate.dll
exit $fail
