#!/usr/bin/env bash
# The deliverables are 32-bit GUI programs that import system DLLs only.
set -u
bin=${1:?usage: binaries.sh BIN_DIR}
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|wininet|msvcrt|ole32|oleaut32|shlwapi|version|imm32)\.dll$'
fail=0
check() {
  local file=$1 kind=$2
  [ -f "$bin/$file" ] || { echo "missing: $file"; fail=1; return; }
  local desc
  desc=$(file -b "$bin/$file")
  case "$desc" in
    "PE32 executable (GUI) Intel 80386"*) [ "$kind" = exe ] || { echo "$file: $desc"; fail=1; } ;;
    "PE32 executable (DLL) (GUI) Intel 80386"*) [ "$kind" = dll ] || { echo "$file: $desc"; fail=1; } ;;
    *) echo "$file: not a 32-bit GUI PE: $desc"; fail=1 ;;
  esac
  while read -r dll; do
    echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed" || { echo "$file imports $dll"; fail=1; }
  done < <(i686-w64-mingw32-objdump -p "$bin/$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
}
check lumo.exe exe
check LumoHook.dll dll
check lumotoggle.exe exe
exit $fail
