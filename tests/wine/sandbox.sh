#!/usr/bin/env bash
# Runs one Windows program in a private copy of the template Wine prefix, on its
# own Xvfb display and Wine virtual desktop, then tears everything down.
# Usage: sandbox.sh EXE [ARGS...]    Exit status: the program's.
# The runner's own messages go to stderr only: gtest discovery parses stdout.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: sandbox.sh EXE [ARGS...]" >&2; exit 2; }
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
tmp_root=${TMPDIR:-/tmp}
template=${LUMO_WINE_TEMPLATE:-$tmp_root/lumo-wine-template}
keep=${LUMO_KEEP_SANDBOX:-0}
shot=${LUMO_SCREENSHOT:-}
shot_delay=${LUMO_SCREENSHOT_DELAY:-}

die() { echo "sandbox: $*" >&2; exit 125; }

# Every process of a sandbox carries its WINEPREFIX: the test and its children,
# services, explorer, wineserver and any Unix tool the test started. Once they
# are gone, the server's socket directory (named after the prefix's device and
# inode; where depends on the Wine build) is removed, or one piles up per run.
clear_prefix() {
  local p pids=() name base uid
  while IFS= read -r p; do
    p=${p#/proc/}; p=${p%/environ}
    [ "$p" != $$ ] && pids+=("$p")
  done < <(grep -lzxF -- "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null)
  [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
  [ -d "$1" ] || return 0
  WINEPREFIX=$1 wineserver -w 2>/dev/null
  name=$(printf 'server-%x-%x' $(stat -c '%d %i' -- "$1")) || return 0
  base=$(cat -- "$1/wineserver" 2>/dev/null)
  uid=$(id -u)
  rm -rf -- "/tmp/.wine-$uid/$name" "/run/user/$uid/wine/$name" \
    ${base:+"${TMPDIR:-/tmp}/$base/$name"} 2>/dev/null
}

# Start time of a pid, so that a reused pid does not pass for a live runner.
proc_start() {
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  s=${s##*) }
  set -- $s
  echo "${20}"
}

# Leftovers of runners killed outright whose watchdog was killed too.
for old in "$tmp_root"/lumo-sandbox.*; do
  [ -f "$old/.owner" ] && [ ! -e "$old/.kept" ] || continue
  read -r owner_pid owner_start <"$old/.owner" || continue
  [ "$(proc_start "$owner_pid")" = "$owner_start" ] && continue
  clear_prefix "$old/prefix"
  rm -rf -- "$old" 2>/dev/null
done

"$here/make-prefix.sh" "$template" >&2 || die "cannot build the Wine template $template"

sandbox=$(mktemp -d -- "$tmp_root/lumo-sandbox.XXXXXX") || die "cannot create a temp dir"
[ "$keep" = 1 ] && : >"$sandbox/.kept"
echo "$$ $(proc_start $$)" >"$sandbox/.owner.new" && mv -- "$sandbox/.owner.new" "$sandbox/.owner"

# ctest's timeout SIGKILLs the runner, so no trap runs. A watchdog outside the
# runner's process tree (double fork) and session clears up within 0.2 s.
( setsid bash -c "$(declare -f clear_prefix)"'
    tail --pid="$1" -s 0.2 -f /dev/null
    [ -d "$2" ] && [ ! -e "$2/.kept" ] || exit 0
    clear_prefix "$2/prefix"
    rm -rf -- "$2"' watchdog "$$" "$sandbox" </dev/null >/dev/null 2>&1 & )

xvfb_pid= test_pid= shot_pid= wine_up=0
cleanup() {
  trap - EXIT INT TERM HUP
  [ -n "$test_pid" ] && kill -KILL "$test_pid" 2>/dev/null
  [ -n "$shot_pid" ] && { kill "$shot_pid" 2>/dev/null; wait "$shot_pid" 2>/dev/null; }
  if [ "$wine_up" = 1 ]; then
    # SIGINT makes wineserver end its processes and save the registry (~0.5 s);
    # killing them all directly takes ~10 ms. Signalling only the server
    # (wineserver -k9 or -k15) would leave its processes running.
    if [ "$keep" = 1 ]; then wineserver -k2 2>/dev/null; wineserver -w 2>/dev/null; fi
    clear_prefix "$WINEPREFIX"
  fi
  if [ -n "$xvfb_pid" ]; then
    # An X server gone before the end explains a test's odd failure: say so.
    kill -0 "$xvfb_pid" 2>/dev/null || echo "sandbox: the X server ended early: $(cat "$sandbox/xvfb.log")" >&2
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  if [ "$keep" = 1 ]; then
    echo "sandbox: kept $sandbox (source $sandbox/env.sh to use its prefix)" >&2
  else
    rm -rf -- "$sandbox"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# -displayfd: the X server picks a free display number itself, so parallel
# runs never collide. It writes the number to a plain file, polled below for a
# whole line: a read that times out in mid-line would lose the digits read so
# far, and a test would then run on another run's display.
: >"$sandbox/display"
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac \
  3>"$sandbox/display" </dev/null >"$sandbox/xvfb.log" 2>&1 &
xvfb_pid=$!

# Copy while the X server starts; the shared lock keeps make-prefix.sh from
# swapping the template underneath.
exec 9<"$template.lock"
flock -s 9
cp -a -- "$template" "$sandbox/prefix" || die "cannot copy $template"
exec 9<&-

display_no=
for ((i = 0; i < 400; i++)); do
  # read succeeds only on a line that its newline ends.
  if IFS= read -r line <"$sandbox/display" && [[ $line =~ ^[0-9]+$ ]]; then
    display_no=$line
    break
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$display_no" ] || die "Xvfb did not start: $(cat "$sandbox/xvfb.log")"

# Wine's cross-process calls are ~15x faster with every Wine process on one
# CPU; choosing it by display number spreads parallel runs.
cpus=()
IFS=, read -ra ranges <<<"$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)"
for r in "${ranges[@]}"; do
  if [[ $r == *-* ]]; then
    for ((c = ${r%-*}; c <= ${r#*-}; c++)); do cpus+=("$c"); done
  else
    cpus+=("$r")
  fi
done
[ ${#cpus[@]} -gt 0 ] || cpus=(0)
cpu=${cpus[display_no % ${#cpus[@]}]}

unset WINEARCH WINESERVER WINELOADER XAUTHORITY WAYLAND_DISPLAY LANGUAGE
export DISPLAY=":$display_no" WINEPREFIX="$sandbox/prefix" LUMO_SANDBOX_DIR="$sandbox"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEDEBUG=${WINEDEBUG--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# For reusing a kept prefix; no DISPLAY, since this run's X server is gone by then.
cat >"$sandbox/env.sh" <<EOF
export WINEPREFIX=$WINEPREFIX LUMO_SANDBOX_DIR=$sandbox
export LANG=$LANG LC_ALL=$LC_ALL WINEDEBUG=$WINEDEBUG WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
EOF

# LUMO_SANDBOX_DPI=N: the display's DPI (96 when unset). Wine reads it from the
# registry when each process starts, so it is set in the copy before any runs.
dpi=${LUMO_SANDBOX_DPI:-}
if [ -n "$dpi" ]; then
  [[ $dpi =~ ^[0-9]+$ ]] && [ "$dpi" -ge 48 ] && [ "$dpi" -le 480 ] || die "LUMO_SANDBOX_DPI must be 48-480, not $dpi"
  hex=$(printf '%08x' "$dpi")
  sed -i "s/^\"LogPixels\"=dword:[0-9a-f]*\r\?$/\"LogPixels\"=dword:$hex/" "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
  printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%s\n' "$hex" >>"$WINEPREFIX/user.reg"
fi

# LUMO_SANDBOX_COMPOSITOR=1: no virtual desktop, unmanaged windows and a
# compositor, the one mode in which Wine draws another program's alpha blended
# (for screenshots; there is no tray there).
if [ "${LUMO_SANDBOX_COMPOSITOR:-0}" = 1 ]; then
  sed -i '/^"Desktop"="shell"$/d' "$WINEPREFIX/user.reg"
  printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
  setpriv --pdeathsig KILL xcompmgr -d "$DISPLAY" </dev/null >/dev/null 2>&1 &
fi

# Start wineserver, services and the desktop (with its Shell_TrayWnd) with
# stdio on /dev/null: they keep the stdio of whatever starts them, and ctest
# waits until the test's output closes. A console program starts no desktop.
wine_up=1
taskset -c "$cpu" wine rundll32.exe user32.dll,GetDesktopWindow \
  </dev/null >/dev/null 2>&1 || die "Wine did not start in $WINEPREFIX"

if [ -n "$shot" ] && [ -n "$shot_delay" ]; then
  { sleep "$shot_delay"; import -display "$DISPLAY" -window root "$shot"; } </dev/null &
  shot_pid=$!
fi

# In the background so that signal traps run at once; stdin passed on explicitly.
exec 3<&0
setpriv --pdeathsig KILL taskset -c "$cpu" wine "$@" <&3 3<&- &
test_pid=$!
wait "$test_pid"
rc=$?
test_pid=
exec 3<&-

if [ -n "$shot" ]; then
  if [ -n "$shot_pid" ]; then
    wait "$shot_pid"
    shot_pid=
  else
    import -display "$DISPLAY" -window root "$shot"
  fi
fi

exit "$rc"
