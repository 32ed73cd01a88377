#!/usr/bin/env bash
# Compiles the help pages beside this script into OUTDIR/lumo.chm.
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
for f in "$src"/*.html "$src"/*.hh[cpk]; do
  if ! iconv -f CP932 -t UTF-8 <"$f" >/dev/null 2>&1; then
    echo "build_help: $(basename -- "$f") is not valid Shift_JIS (CP932)" >&2; exit 1
  fi
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$f" && iconv -f UTF-8 -t UTF-8 <"$f" >/dev/null 2>&1; then
    echo "build_help: $(basename -- "$f") looks like UTF-8; save it as Shift_JIS (CP932)" >&2; exit 1
  fi
done

work=$(mktemp -d -- "${TMPDIR:-/tmp}/lumo-help.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
cp -- "$src"/*.html "$src"/*.hh[cpk] "$work/"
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

mkdir -p -- "$out"
cp -- "$chm" "$out/.lumo.chm.tmp.$$"
mv -f -- "$out/.lumo.chm.tmp.$$" "$out/lumo.chm"
