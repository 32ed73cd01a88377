#!/usr/bin/env bash
# The release zip (scripts/dist.py) from the built binaries: packing it again from
# copies with other file times gives the same bytes; it holds the files a user
# needs in one folder and a Shift_JIS, CRLF readme; unpacked into a folder of its
# own, its program starts in a fresh prefix (tests/dist, in the Wine sandbox).
# Argument: the bin folder.
set -uo pipefail
bin=$(cd "${1:?bin folder}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

python3 "$root/scripts/dist.py" "$bin" "$work/a" >/dev/null || { echo "FAIL: dist.py"; exit 1; }
mkdir "$work/copy"
for f in lumo.exe LumoHook.dll LumoHook64.dll lumohook64.exe lumotoggle.exe keeprate.dll lumo.chm; do cp "$bin/$f" "$work/copy/"; done
touch -d '2001-02-03 04:05:06' "$work/copy/"*
python3 "$root/scripts/dist.py" "$work/copy" "$work/b" >/dev/null || { echo "FAIL: dist.py from copies"; exit 1; }
if ! cmp -s "$work/a/SHA256SUMS" "$work/b/SHA256SUMS"; then
  echo "FAIL: two packings differ:"; cat "$work/a/SHA256SUMS" "$work/b/SHA256SUMS"; fail=1
fi
(cd "$work/a" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: SHA256SUMS does not match the zip"; fail=1; }

zip=$(ls "$work/a"/lumo-*.zip)
python3 - "$zip" "$work/unpacked" <<'PY' || fail=1
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
folder = 'lumo-4.33/'
want = sorted(folder + n for n in [
    'lumo.exe', 'LumoHook.dll', 'LumoHook64.dll', 'lumohook64.exe', 'lumotoggle.exe', 'lumo.chm', 'readme.txt',
    'sdk/lumo_plugin.h',
    'sdk/readme.txt', 'sdk/README.md', 'sdk/sample/keeprate.c', 'sdk/sample/keeprate.def',
    'sdk/sample/keeprate.rc', 'sdk/sample/keeprate.dll'])
names = z.namelist()
ok = True
if names != want:
    print('FAIL: entries\n  expected %s\n  got      %s' % (want, names)); ok = False
def japanese_text(name, musts):
    global ok
    data = z.read(folder + name)
    try:
        text = data.decode('cp932')
    except UnicodeDecodeError as e:
        print('FAIL: %s is not Shift_JIS: %s' % (name, e)); ok = False; text = ''
    if data.count(b'\n') != data.count(b'\r\n') or data.count(b'\r') != data.count(b'\r\n'):
        print('FAIL: %s has line ends other than CRLF' % name); ok = False
    for must in musts:
        if must not in text:
            print('FAIL: %s does not mention %s' % (name, must)); ok = False
japanese_text('readme.txt', ['lumo.exe', 'LumoHook.dll', 'LumoHook64.dll', 'lumohook64.exe', 'lumotoggle.exe', 'ホイール', 'ショートカット キー',
                             'HKEY_CURRENT_USER\\Software\\Torvane\\Lumo4',
                             'HKEY_CURRENT_USER\\Software\\LumoPlugins\\KeepRate'])
# The sample's settings live in the registry only: the SDK folder says where, in Japanese.
japanese_text('sdk/readme.txt', ['keeprate.dll', 'HKEY_CURRENT_USER\\Software\\LumoPlugins\\KeepRate', 'REG_DWORD'])
z.extractall(sys.argv[2])
sys.exit(0 if ok else 1)
PY

dir="$work/unpacked/lumo-4.33"
if [ -f "$dir/lumo.exe" ]; then
  out=$(LUMO_DIST_DIR="Z:$(sed 's#/#\\#g' <<<"$dir")" bash "$root/tests/wine/sandbox.sh" "$bin/lumo_dist_check.exe" 2>&1)
  grep -q '\[  PASSED  \] 1 test\.' <<<"$out" || { echo "$out"; echo "FAIL: the unpacked program"; fail=1; }
fi

[ $fail -eq 0 ] && echo "release zip: reproducible, complete, and its program starts unpacked"
exit $fail
