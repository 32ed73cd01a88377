#!/bin/sh
# The Linux side of the benchmark: CPU time (utime + stime of /proc/PID/stat,
# in clock ticks) and resident size of processes of one Wine sandbox over a
# span of seconds. A process is found by its Windows program's file name in
# its command line, or as the sandbox's wineserver; either way it must carry
# the sandbox's WINEPREFIX in its environment.
# Usage: procstat.sh OUT SECONDS PREFIX NAME...
# OUT gets "hz TICKS_PER_SECOND ELAPSED_SECONDS", then per NAME
# "NAME PID TICKS_BEFORE TICKS_AFTER RSS_KB" (PID 0: not found); written whole.
out=$1 secs=$2 prefix=$3
shift 3

lower() { printf '%s' "$1" | tr 'A-Z' 'a-z'; }

find_pid() {
  want=$(lower "$1")
  for d in /proc/[0-9]*; do
    grep -qzxF -- "WINEPREFIX=$prefix" "$d/environ" 2>/dev/null || continue
    if [ "$want" = wineserver ]; then
      case $(cat "$d/comm" 2>/dev/null) in wineserver*) echo "${d#/proc/}"; return ;; esac
    else
      argv0=$(tr '\0' '\n' <"$d/cmdline" 2>/dev/null | head -n 1)
      base=${argv0##*[\\/]}
      [ "$(lower "$base")" = "$want" ] && { echo "${d#/proc/}"; return; }
    fi
  done
  echo 0
}

ticks() {
  s=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  set -- ${s##*) }
  echo $((${12} + ${13}))
}

rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status" 2>/dev/null || echo 0; }

names="$*"
pids=
for n in $names; do pids="$pids $(find_pid "$n")"; done
before=
for p in $pids; do before="$before $(ticks "$p")"; done
t0=$(date +%s%N)
sleep "$secs"
t1=$(date +%s%N)
{
  echo "hz $(getconf CLK_TCK) $(awk "BEGIN { print ($t1 - $t0) / 1e9 }")"
  set -- $before
  i=0
  for n in $names; do
    i=$((i + 1))
    p=$(echo $pids | cut -d' ' -f$i)
    b=$1; shift
    echo "$n $p $b $(ticks "$p") $(rss "$p")"
  done
} >"$out.tmp" && mv -f "$out.tmp" "$out"
