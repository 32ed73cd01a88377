#!/bin/sh
# The Linux side of the benchmark: CPU time (utime + stime of /proc/PID/stat,
# in clock ticks) and resident size of processes of one Wine sandbox over a
# span of seconds. A process is found by its Windows program's file name in
# its command line, or as the sandbox's wineserver; either way it must carry
# the sandbox's WINEPREFIX in its environment.
# Usage: procstat.sh OUT SECONDS PREFIX NAME...
# OUT gets "hz TICKS_PER_SECOND ELAPSED_SECONDS", then per NAME
# "NAME PID TICKS_BEFORE TICKS_AFTER RSS_KB RUN_NS_BEFORE RUN_NS_AFTER" (PID 0:
# not found); written whole. The run time (the scheduler's, summed over the
# process's threads, 0 where the kernel keeps none) resolves what the clock
# ticks cannot: a process that takes well under one tick over the span.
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

run_ns() {
  total=0
  for f in /proc/"$1"/task/*/schedstat; do
    { read -r ns _ <"$f"; } 2>/dev/null && total=$((total + ns))
  done
  echo "$total"
}

rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status" 2>/dev/null || echo 0; }

names="$*"
pids=
for n in $names; do pids="$pids $(find_pid "$n")"; done
before= before_ns=
for p in $pids; do before="$before $(ticks "$p")"; before_ns="$before_ns $(run_ns "$p")"; done
t0=$(date +%s%N)
sleep "$secs"
t1=$(date +%s%N)
{
  echo "hz $(getconf CLK_TCK) $(awk "BEGIN { print ($t1 - $t0) / 1e9 }")"
  i=0
  for n in $names; do
    i=$((i + 1))
    p=$(echo $pids | cut -d' ' -f$i)
    b=$(echo $before | cut -d' ' -f$i)
    b_ns=$(echo $before_ns | cut -d' ' -f$i)
    echo "$n $p $b $(ticks "$p") $(rss "$p") $b_ns $(run_ns "$p")"
  done
} >"$out.tmp" && mv -f "$out.tmp" "$out"
