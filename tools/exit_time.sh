#!/usr/bin/env bash
# How promptly the game ends once the player closes its window: the game is
# started on a virtual display beside a sound server of its own, left to play
# its music for two seconds, and its window closed as a window manager closes
# it (WM_DELETE_WINDOW, what Alt+F4 sends); the time from that request to the
# process's end is taken, RUNS times, each with a fresh home folder. Printed:
# each time, then the median, the fastest and the slowest.
#
# usage: tools/exit_time.sh [RUNS] [--pipewire]
#   RUNS        closes timed (20)
#   --pipewire  PipeWire (with its session manager and PulseAudio service) in
#               place of PulseAudio
# Needs what the test command installs (xvfb, the sound servers). Builds the
# game and vozi-bench-exit-timer first (dev preset).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=20
server=pulseaudio
for argument in "$@"; do
  case $argument in
    --pipewire) server=pipewire ;;
    *) runs=$argument ;;
  esac
done

if [[ -z ${VOZI_SOUND_SERVER:-} ]]; then
  cd "$root"
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j2 --target vozi vozi-bench-exit-timer >/dev/null
  exec tests/audio/with_sound_server.sh "$server" xvfb-run -a "$0" "$@"
fi

cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "sound server: $VOZI_SOUND_SERVER; load: $(cut -d' ' -f1-3 /proc/loadavg)"
times=()
for run in $(seq "$runs"); do
  home=$work/home$run
  mkdir -p "$home"
  took=$(HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    build/dev/bin/vozi-bench-exit-timer 2000 build/dev/bin/vozi 2>>"$work/errors")
  echo "close $run: $took ms"
  times+=("$took")
done
printf '%s\n' "${times[@]}" | sort -n | awk '
  { t[NR] = $1 }
  END {
    median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "median of %d: %.1f ms (fastest %.1f, slowest %.1f)\n", NR, median, t[1], t[NR]
  }'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
