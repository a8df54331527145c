#!/usr/bin/env bash
# Measures the game in a real window on a virtual X display (Xvfb): processor use once started,
# frames a second, the frames whose work took over 16.7 ms, the 99th-percentile frame's work, the
# time to the first frame and the peak resident memory, each the median of a few runs of
# autoplay (or of an idle level).
#
#   tools/measure_window.sh [--binary PATH] [--vs PATH] [--window WxH] [--seconds S] [--runs N]
#                           [--idle] [--from S]
#
# Defaults: build/release/quillory (its front end module quillory_desktop.so beside it),
# 540x960, 20 s, 3 runs, autoplay. With --idle the first level is left alone (nothing
# pressed; the consent form is answered with --consent outside). With --vs a second program
# (an older build) runs in turn with the first, run for run, so both meet the same machine.
# Processor use is read from the kernel's counts for the process between 3 s after launch (or
# --from S seconds: the first level has come up, clouds gone, by about 3.4 s) and 1 s before the
# end, so it is measured alike for any build; the frame figures come from the game's own log line
# (frames a second once the first frame is up, where the build says) and show "-" for a build
# that does not print them. Sound goes to SDL's dummy driver, so it is made and mixed as on a
# machine with a sound card.
# Installs Xvfb (Debian package xvfb) and GNU time (time) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/release/quillory
other=""
window=540x960
seconds=20
runs=3
idle=0
from=3
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --vs) other="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --idle) idle=1; shift ;;
    --from) from="$2"; shift 2 ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "measure_window: unknown argument $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$window" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "measure_window: --window must be WxH" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 6 ]; then
  echo "measure_window: --seconds must be a whole number, 6 or more" >&2
  exit 2
fi
if ! [[ "$from" =~ ^[0-9]+$ ]] || [ "$from" -lt 1 ] || [ "$from" -gt $((seconds - 3)) ]; then
  echo "measure_window: --from must be a whole number of seconds from 1 to --seconds less 3" >&2
  exit 2
fi
for b in "$binary" ${other:+"$other"}; do
  if [ ! -x "$b" ]; then
    echo "measure_window: no program at $b (build it: cmake --build build/release)" >&2
    exit 1
  fi
  # The window's code is a module loaded from the program's own folder: a program copied
  # elsewhere without it would run whatever module lies there.
  if [ ! -f "$(dirname "$b")/quillory_desktop.so" ]; then
    echo "measure_window: no quillory_desktop.so beside $b (copy the build folder, not the program alone)" >&2
    exit 1
  fi
done

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing ${need[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, a screen a little larger than the window.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "measure_window: no free X display number" >&2; exit 1; }
w=${window%x*}
h=${window#*x}
Xvfb "$display" -screen 0 "$((w + 64))x$((h + 64))x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

tick=$(getconf CLK_TCK)
# user + system clock ticks of a process so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo ""; }
now() { date +%s.%N; }
# Whether `binary` knows a flag (older builds may not).
knows() { "$1" --help 2>/dev/null | grep -q -- "$2"; }

# One run of `binary`; appends "cpu fps slow p99 med start rss" to `results`.
measure() {
  local bin="$1" results="$2" label="$3" data="$work/data$RANDOM$RANDOM" log="$work/log$RANDOM"
  local flags=(--data-dir "$data" --window "$window" --run-seconds "$seconds")
  if [ "$idle" -eq 1 ]; then
    knows "$bin" --consent && flags+=(--consent outside)
  else
    flags+=(--autoplay)
  fi
  DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/bin/time -f 'RSS %M' "$bin" "${flags[@]}" \
    >/dev/null 2>"$log" &
  local timer=$! game=""
  for _ in $(seq 50); do
    game=$(pgrep -P "$timer" | head -1 || true)
    [ -n "$game" ] && break
    sleep 0.05
  done
  sleep "$from"
  local t0 c0 t1 c1
  t0=$(now); c0=$(ticks "$game")
  sleep $((seconds - from - 1))
  t1=$(now); c1=$(ticks "$game")
  wait "$timer" || true
  local cpu="-"
  if [ -n "$c0" ] && [ -n "$c1" ]; then
    cpu=$(awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v k="$tick" \
      'BEGIN { printf "%.1f", (b - a) / k / (e - s) * 100 }')
  fi
  local line start rss fps p99 med slow
  line=$(grep 'DESKTOP: .* frames in ' "$log" | tail -1 || true)
  start=$(sed -n 's/.*first frame drawn \([0-9.]*\) s.*/\1/p' "$log" | head -1)
  rss=$(sed -n 's/^RSS \([0-9]*\)$/\1/p' "$log" | tail -1)
  # Frames a second once the first frame is up, where the build says; else over the whole run.
  fps=$(sed -n 's/.* and \([0-9.]*\) fps since the first frame.*/\1/p' <<<"$line")
  [ -n "$fps" ] || fps=$(sed -n 's/.* s, \([0-9.]*\) fps.*/\1/p' <<<"$line")
  p99=$(sed -n 's/.*, \([0-9.]*\) ms at the 99th percentile.*/\1/p' <<<"$line")
  med=$(sed -n "s/.*a frame's work \([0-9.]*\) ms median.*/\1/p" <<<"$line")
  slow=$(sed -n 's/.*percentile, \([0-9]*\) over 16.7 ms.*/\1/p' <<<"$line")
  if [ -z "$line" ] || [ -z "$rss" ]; then
    echo "measure_window: a run of $bin printed no frame summary; its log:" >&2
    cat "$log" >&2
    exit 1
  fi
  local start_ms rss_mb
  start_ms=$(awk -v s="$start" 'BEGIN { if (s == "") print "-"; else printf "%.0f", s * 1000 }')
  rss_mb=$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')
  local row=("$cpu" "${fps:--}" "${slow:--}" "${p99:--}" "${med:--}" "$start_ms" "$rss_mb")
  printf '%-7s %7s %7s %7s %8s %8s %9s %8s\n' "$label" "${row[@]}"
  echo "${row[*]}" >>"$results"
}

median() {
  grep -v '^-$' | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
summary() {
  printf '%-7s' "$1"
  for col in 1 2 3 4 5 6 7; do
    printf ' %7s' "$(cut -d' ' -f"$col" "$2" | median)"
  done
  echo
}

what=autoplay
[ "$idle" -eq 1 ] && what="idle level"
echo "window $window, ${seconds} s (CPU from ${from} s), $what, load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "A: $binary${other:+   B: $other}"
printf '%-7s %7s %7s %7s %8s %8s %9s %8s\n' run cpu% fps "slow" "p99_ms" "med_ms" "start_ms" "rss_MB"
: >"$work/a"
: >"$work/b"
for run in $(seq "$runs"); do
  measure "$binary" "$work/a" "A$run"
  [ -n "$other" ] && measure "$other" "$work/b" "B$run"
done
summary "A med" "$work/a"
[ -n "$other" ] && summary "B med" "$work/b"
exit 0
