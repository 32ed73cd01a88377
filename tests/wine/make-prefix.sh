#!/usr/bin/env bash
# Builds the template Wine prefix that every sandboxed test run copies.
# Usage: make-prefix.sh TEMPLATE_DIR
# A template whose .lumo-stamp matches this script and the installed Wine is
# reused as it is; otherwise it is rebuilt in a temp dir and renamed into place.
# TEMPLATE_DIR.lock serialises builders; readers copy under a shared lock.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: make-prefix.sh TEMPLATE_DIR" >&2; exit 2; }
template=$(realpath -m -- "$1")
stamp=$( { cat -- "${BASH_SOURCE[0]}"; wine --version; } | sha256sum | cut -d' ' -f1)

stamp_ok() { [ -f "$template/.lumo-stamp" ] && [ "$(cat "$template/.lumo-stamp")" = "$stamp" ]; }

mkdir -p -- "$(dirname -- "$template")"
exec 9>>"$template.lock"
# The common case: the template is current, and checking it must not wait for
# other runs that hold the shared lock while copying.
flock -s 9
stamp_ok && exit 0
flock -u 9
flock -x 9
stamp_ok && exit 0

# Only ever replace a template of ours: a mistyped path must not cost anyone a prefix.
if [ -e "$template" ] && [ ! -f "$template/.lumo-stamp" ] && [ -n "$(ls -A -- "$template" 2>/dev/null)" ]; then
  echo "make-prefix: $template exists and is not a Lumo template; not touching it" >&2
  exit 1
fi

echo "make-prefix: building Wine template $template (about 30 s)" >&2
build=$(mktemp -d -- "$template.new.XXXXXX")
prefix=$build/prefix
xvfb_pid=
cleanup() {
  # On failure a half-built prefix may still have a running wineserver.
  [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null 9>&-
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf -- "$build"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Always a private display: wineboot pops up windows and must not reach a user's screen.
mkfifo "$build/displayfd"
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac \
  3>"$build/displayfd" </dev/null >/dev/null 2>&1 9>&- &
xvfb_pid=$!
read -r -t 20 display_no <"$build/displayfd" || true
[ -n "${display_no:-}" ] || { echo "make-prefix: Xvfb did not start" >&2; exit 1; }

mkdir -p "$build/home"
export WINEPREFIX=$prefix DISPLAY=:$display_no HOME=$build/home WINEDEBUG=-all
# No Mono/Gecko download prompts; no menu entries or file associations in anyone's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEARCH WINESERVER WINELOADER

wineboot -i </dev/null >/dev/null 2>&1 9>&-
wineserver -w 9>&-

# Wine links the user's shell folders to $HOME; a test writing "My Documents"
# must stay inside its own prefix.
for link in "$prefix"/drive_c/users/*/*; do
  if [ -L "$link" ]; then rm -f -- "$link"; mkdir -- "$link"; fi
done

# Debian's Wine does not find its own Tahoma and Marlett; without Marlett
# caption buttons draw as letters.
for font in tahoma tahomabd marlett; do
  ln -sf "/usr/share/wine/fonts/$font.ttf" "$prefix/drive_c/windows/Fonts/$font.ttf"
done

# The dialogs' fonts are replaced by ones drawn to the same advance widths
# (proportional kana and Latin, the same average width and line height at 9 pt),
# so that a template's texts wrap and fit here as they do on Windows.
reg_utf8=$(cat <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="Ume P Gothic"
"MS PGothic"="Ume P Gothic"
"MS UI Gothic"="Ume UI Gothic"
"ＭＳ ゴシック"="Ume Gothic"
"MS Gothic"="Ume Gothic"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="shell"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"shell"="1280x1024"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"winemenubuilder.exe"=""

EOF
)
{ printf '\xff\xfe'; printf '%s\n' "$reg_utf8" | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } \
  >"$prefix/drive_c/lumo-setup.reg"
wine reg import 'C:\lumo-setup.reg' </dev/null >/dev/null 2>&1 9>&-
wineserver -k 9>&- || true
wineserver -w 9>&-
rm -f -- "$prefix/drive_c/lumo-setup.reg"
# The server leaves its socket directory, named after the prefix's device and
# inode; where it lives depends on the Wine build.
name=$(printf 'server-%x-%x' $(stat -c '%d %i' -- "$prefix"))
base=$(cat -- "$prefix/wineserver" 2>/dev/null || true)
rm -rf -- "/tmp/.wine-$(id -u)/$name" "/run/user/$(id -u)/wine/$name" ${base:+"${TMPDIR:-/tmp}/$base/$name"}

# Check what the registry file really holds (Wine stores non-ASCII as \xNNNN).
check() { grep -qF -- "$1" "$prefix/user.reg" || { echo "make-prefix: registry setting missing: $1" >&2; exit 1; }; }
check '"\xff2d\xff33 \xff30\x30b4\x30b7\x30c3\x30af"="Ume P Gothic"'
check '"MS PGothic"="Ume P Gothic"'
check '"MS UI Gothic"="Ume UI Gothic"'
check '"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af"="Ume Gothic"'
check '"MS Gothic"="Ume Gothic"'
check '"ShowCrashDialog"=dword:00000000'
check '"Desktop"="shell"'
check '"shell"="1280x1024"'
check '"winemenubuilder.exe"=""'

# wineboot copies every builtin DLL into the prefix (over 1 GB). Wine loads
# builtins from its own library directory anyway, so identical copies become
# symlinks and copying the template takes a fraction of a second.
declare -A builtin
for dir in /usr/lib/*/wine/*-windows; do
  [ -d "$dir" ] || continue
  for f in "$dir"/*; do
    b=${f##*/}; b=${b,,}
    builtin[$b]+="$f"$'\n'
  done
done
while IFS= read -r -d '' f; do
  b=${f##*/}; b=${b,,}
  [ -n "${builtin[$b]:-}" ] || continue
  while IFS= read -r cand; do
    [ -n "$cand" ] || continue
    if cmp -s -- "$f" "$cand"; then ln -sf -- "$cand" "$f"; break; fi
  done <<<"${builtin[$b]}"
done < <(find "$prefix/drive_c/windows" -type f -size +8k -print0)

echo "$stamp" >"$prefix/.lumo-stamp"

# Swap the new template in; no reader copies while we hold the exclusive lock.
if [ -e "$template" ]; then
  old=$(mktemp -d -- "$template.old.XXXXXX")
  mv -T -- "$template" "$old/t"
  mv -T -- "$prefix" "$template"
  rm -rf -- "$old"
else
  mv -T -- "$prefix" "$template"
fi
echo "make-prefix: template ready" >&2
