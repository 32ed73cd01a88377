#!/usr/bin/env bash
# LumoHook.dll and its 64-bit twin LumoHook64.dll as other programs see them:
# export names and ordinals, the shared section and its version resource
# (imports: binaries.sh). Argument: the bin folder.
set -uo pipefail
bin="${1:?bin folder}"
fail=0
check() { # description, expected, actual
  if [ "$2" != "$3" ]; then echo "FAIL: $dll: $1: expected [$2], got [$3]"; fail=1; fi
}
# library, objdump, prefix of C symbols (i686 adds an underscore)
for lib in "LumoHook.dll i686-w64-mingw32-objdump _" "LumoHook64.dll x86_64-w64-mingw32-objdump -"; do
read -r name objdump prefix <<<"$lib"
[ "$prefix" = - ] && prefix=
dll="$bin/$name"
[ -f "$dll" ] || { echo "FAIL: $dll missing"; fail=1; continue; }

# Exports: "[index] name" rows of the name table; ordinal = index + base.
p=$($objdump -p "$dll")
base=$(sed -n 's/^Ordinal Base[[:space:]]*\([0-9]*\)/\1/p' <<<"$p")
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$p" |
  sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\][[:space:]]*\(.*\)$/\1 \2/p' |
  while read -r idx name; do echo "$((idx + base)) $name"; done | sort -n | tr '\n' ';')
check "exports (ordinal name)" "1 HookEnd;2 HookStart;" "$exports"

# The shared section: one page, read/write/shared initialised data, all zero.
h=$($objdump -h "$dll")
row=$(grep -A1 ' \.shareda ' <<<"$h" | tr -s ' \n' ' ')
check ".shareda size" "00001000" "$(awk '{print $3}' <<<"$row")"
check ".shareda flags" "CONTENTS, ALLOC, LOAD, DATA, SHARED" "$(sed 's/^.*2\*\*[0-9]* //; s/ $//' <<<"$row")"
chars=$(python3 - "$dll" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
pe = struct.unpack_from('<I', d, 0x3c)[0]
n, opt = struct.unpack_from('<H', d, pe + 6)[0], struct.unpack_from('<H', d, pe + 20)[0]
for i in range(n):
    s = pe + 24 + opt + 40 * i
    if d[s:s + 8].rstrip(b'\0') == b'.shareda':
        vsize, va, rsize, raw = struct.unpack_from('<IIII', d, s + 8)
        body = d[raw:raw + min(vsize, rsize)]
        print('%08X %s' % (struct.unpack_from('<I', d, s + 36)[0], 'zero' if not any(body) else 'nonzero'))
PY
)
# IMAGE_SCN_CNT_INITIALIZED_DATA | MEM_SHARED | MEM_READ | MEM_WRITE
check ".shareda characteristics and content" "D0000040 zero" "$chars"

# The shared values at the start of the section (their layout: hook/hook_api.h).
t=$($objdump -t "$dll")
sec=$(grep -n ' \.shareda ' <<<"$h" | head -1 | awk '{print $2}')
for v in g_shared:0; do
  name=${v%%:*}; off=${v##*:}
  line=$(grep -E "[[:space:]]${prefix}${name}\$" <<<"$t")
  check "$name section" "(sec  $((sec + 1)))" "$(grep -o '(sec *[0-9]*)' <<<"$line")"
  check "$name offset" "$off" "$(( $(awk '{print $NF}' <<<"${line% ${prefix}*}") ))"
done

# Version resource: the fixed file version 1.0.0.1.
ver=$(python3 - "$dll" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
i = d.find(struct.pack('<I', 0xFEEF04BD))
ms, ls = struct.unpack_from('<II', d, i + 8) if i >= 0 else (0, 0)
print('%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF))
PY
)
check "file version" "1.0.0.1" "$ver"
done

[ $fail -eq 0 ] && echo "LumoHook.dll, LumoHook64.dll: exports, shared section and version as expected"
exit $fail
