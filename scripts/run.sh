#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumo under Wine together with a
# sample window whose record makes it translucent (rate 50), so the effect and
# the tray icon show at once. The private prefix counts the first-start help
# as already shown: under Wine the help viewer has no HTML engine and would
# open as an empty page.
#   DISPLAY set:   on your display, in plain Wine mode. Wine draws another
#                  program's alpha only through a compositor, so the sample is
#                  translucent on desktops that run one.
#   DISPLAY unset: on a private Xvfb display with a compositor (xcompmgr); a
#                  screenshot with the tray menu open is saved and its path
#                  printed.
# Runs until Ctrl+C; LUMO_RUN_SECONDS=N ends it after N seconds.
# The Wine prefix is private to this checkout (build/wine-run), never ~/.wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The sample window is the tests' helper program, which the build makes too.
template="${LUMO_WINE_TEMPLATE:-$root/build/wine-template}"
LUMO_WINE_TEMPLATE="$template" bash scripts/build.sh
export WINEPREFIX="$root/build/wine-run"
[ -d "$WINEPREFIX" ] || cp -a "$template" "$WINEPREFIX"
unset WINEARCH WINESERVER WINELOADER
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

pids=()
cleanup() {
  trap - EXIT INT TERM
  wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  fifo="$root/build/run-displayfd"
  rm -f "$fifo" && mkfifo "$fifo"
  exec 7<>"$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>&7 </dev/null >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 20 display_no <&7 || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
  exec 7<&-
  rm -f "$fifo"
  export DISPLAY=":$display_no"
  xcompmgr -d "$DISPLAY" </dev/null >/dev/null 2>&1 &
  pids+=($!)
  # Unmanaged windows need no window manager, and the compositor blends them.
  managed='"Managed"="N"'
  echo "No display: Lumo runs on Xvfb $DISPLAY with a compositor."
else
  managed='"Managed"=-'
fi

# Plain mode (the template's virtual desktop never draws alpha), this build's
# stamp (so the first start opens no help window) and the sample's record,
# written before Lumo starts.
build_id=$(sed -n 's/^#define LUMO_BUILD_ID \([0-9]*\)$/\1/p' res/version.h)
reg="$WINEPREFIX/drive_c/lumo-run.reg"
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
  echo '"Desktop"=-'
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]'
  echo "$managed"
  echo
  echo '[HKEY_CURRENT_USER\Software\Torvane\Lumo4\Setting]'
  printf '"BuildID"=dword:%08x\n' "$build_id"
  echo
  echo '[HKEY_CURRENT_USER\Software\Torvane\Lumo4\WindowList\LumoSample]'
  echo '"AutoLayeredMode"=dword:00000001'
  echo '"IsUseUniqueTransparentRate"=dword:00000001'
  echo '"UniqueLayeredRate"=dword:00000032'
} >"$reg"
wine reg import 'C:\lumo-run.reg' </dev/null >/dev/null 2>&1
rm -f "$reg"

cd build/bin
wine lumo.exe </dev/null >/dev/null 2>&1 &
lumo_pid=$!

if [ ! -f LumoHook.dll ]; then
  echo "LumoHook.dll is not built: Lumo reports the missing file and runs on without hook notifications."
  if [ "$headless" = 1 ]; then
    # Nobody is there to press OK, and the scan starts only once the box is closed.
    box=
    for _ in $(seq 100); do
      box=$(xdotool search --onlyvisible --name '^ルーモ$' 2>/dev/null | head -n1 || true)
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] && { xdotool windowfocus --sync "$box" key Return 2>/dev/null || true; }
  fi
fi

echo "Help: $root/build/bin/lumo.chm (it opens on Windows; Wine here shows it as an empty page, so the first-start help is skipped)."

# Started once Lumo is up: an ordinary window without a record (it stays
# opaque) and the sample, whose translucent body lies over the other one's
# title bar.
sleep 2
wine lumo_testhelper.exe --title "ふつうのウィンドウ" --class LumoPlain --pos 100 150 560 360 --lifetime 86400 \
  </dev/null >/dev/null 2>&1 &
sleep 1
wine lumo_testhelper.exe --title "ルーモのサンプル（半透明）" --class LumoSample --pos 380 60 600 420 --lifetime 86400 \
  </dev/null >/dev/null 2>&1 &

if [ "$headless" = 1 ]; then
  sleep 3
  # A right click on Lumo's icon in Wine's tray window (top left, the icon first
  # in its client area) opens the tray menu over the two windows.
  tray=$(xdotool search --name '^Wine System Tray$' 2>/dev/null | head -n1 || true)
  if [ -n "$tray" ]; then
    eval "$(xdotool getwindowgeometry --shell "$tray")"
    xdotool mousemove $((X + 12)) $((Y + HEIGHT - 12)) sleep 0.3 click 3 2>/dev/null || true
    sleep 1.5
  else
    echo "run.sh: Wine's tray window did not show; the screenshot has no tray menu." >&2
  fi
  shot="$root/build/run-screenshot.png"
  import -display "$DISPLAY" -window root "$shot"
  echo "Screenshot: $shot"
  [ -z "$tray" ] || xdotool key Escape 2>/dev/null || true
fi

if [ -n "${LUMO_RUN_SECONDS:-}" ]; then
  sleep "$LUMO_RUN_SECONDS"
else
  echo "Lumo is running (tray icon ルーモ). Ctrl+C ends it."
  wait "$lumo_pid" || true
fi
