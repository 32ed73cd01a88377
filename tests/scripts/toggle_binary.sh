#!/usr/bin/env bash
# lumotoggle.exe: a GUI-subsystem program (no console) importing system DLLs only.
# Argument: the bin folder.
set -uo pipefail
exe="${1:?bin folder}/lumotoggle.exe"
[ -f "$exe" ] || { echo "FAIL: $exe missing"; exit 1; }
p=$(i686-w64-mingw32-objdump -p "$exe")
fail=0
sub=$(sed -n 's/^Subsystem[[:space:]]*\([0-9a-f]*\).*/\1/p' <<<"$p")
[ "$sub" = "00000002" ] || { echo "FAIL: subsystem $sub, expected 2 (Windows GUI)"; fail=1; }
for d in $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$p" | tr 'a-z' 'A-Z'); do
  case "$d" in KERNEL32.DLL|USER32.DLL|ADVAPI32.DLL|MSVCRT.DLL) ;; *) echo "FAIL: imports $d"; fail=1 ;; esac
done
[ $fail -eq 0 ] && echo "lumotoggle.exe: GUI subsystem, system imports only"
exit $fail
