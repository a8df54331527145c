#!/usr/bin/env bash
# Measures the game in a real window on a virtual X display (Xvfb): processor use after the first
# frame, frames a second, the frames whose work took over 16.7 ms, the 99th-percentile frame's
# work, the start-up time to the first frame and the peak resident memory, each the median of a
# few runs of autoplay (or of an idle level).
#
#   tools/measure_window.sh [--binary PATH] [--window WxH] [--seconds S] [--runs N] [--idle]
#
# Defaults: build/release/quillory, 540x960, 20 s, 3 runs, autoplay. With --idle the first level
# is left alone (nothing pressed). Sound goes to SDL's dummy driver, so it is made and mixed as on
# a machine with a sound card. Installs Xvfb (Debian package xvfb) and GNU time (time) when
# missing. Prints one line per run and then the medians.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/release/quillory
window=540x960
seconds=20
runs=3
autoplay=(--autoplay)
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --idle) autoplay=(); shift ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure_window: unknown argument $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$window" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "measure_window: --window must be WxH" >&2
  exit 2
fi
if [ ! -x "$binary" ]; then
  echo "measure_window: no program at $binary (build it: cmake --build build/release)" >&2
  exit 1
fi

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

echo "window $window, ${seconds} s, ${#autoplay[@]} autoplay, load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
printf '%-4s %7s %7s %7s %8s %8s %9s %8s\n' run cpu% fps "slow" "p99_ms" "med_ms" "start_ms" "rss_MB"
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
  data="$work/data$run"
  log="$work/log$run"
  DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/bin/time -f 'RSS %M' \
    "$binary" --data-dir "$data" --window "$window" --run-seconds "$seconds" "${autoplay[@]}" \
    >/dev/null 2>"$log" || true
  line=$(grep 'DESKTOP: .* frames in ' "$log" | tail -1)
  start=$(sed -n 's/.*first frame drawn \([0-9.]*\) s.*/\1/p' "$log" | head -1)
  rss=$(sed -n 's/^RSS \([0-9]*\)$/\1/p' "$log" | tail -1)
  fps=$(sed -n 's/.* s, \([0-9.]*\) fps.*/\1/p' <<<"$line")
  p99=$(sed -n 's/.*, \([0-9.]*\) ms at the 99th percentile.*/\1/p' <<<"$line")
  med=$(sed -n "s/.*a frame's work \([0-9.]*\) ms median.*/\1/p" <<<"$line")
  slow=$(sed -n 's/.*percentile, \([0-9]*\) over 16.7 ms.*/\1/p' <<<"$line")
  cpu=$(sed -n 's/.*CPU \([0-9.]*\)% of a core.*/\1/p' <<<"$line")
  if [ -z "$fps" ] || [ -z "$cpu" ]; then
    echo "measure_window: run $run printed no frame summary; its log:" >&2
    cat "$log" >&2
    exit 1
  fi
  start_ms=$(awk -v s="$start" 'BEGIN { printf "%.0f", s * 1000 }')
  rss_mb=$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')
  printf '%-4s %7s %7s %7s %8s %8s %9s %8s\n' "$run" "$cpu" "$fps" "$slow" "$p99" "$med" \
    "$start_ms" "$rss_mb"
  echo "$cpu $fps $slow $p99 $med $start_ms $rss_mb" >>"$results"
done
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-4s' median
for col in 1 2 3 4 5 6 7; do
  printf ' %7s' "$(cut -d' ' -f"$col" "$results" | median)"
done
echo
