#!/usr/bin/env bash
# Measures how soon a cue is heard and whether the music keeps flowing:
#  1. from playCue to the cue's first samples reaching the output (caught on
#     a null sink's monitor), over many cues: median and 90th percentile, and
#     the cues never heard;
#  2. steady music with a cue every second: the dropouts heard at the output,
#     and, on PulseAudio, the underruns the sound server itself reports for
#     each of the game's streams ("音乐" the music, "提示音" the cues).
# Both tell apart what happened while the whole machine stood still.
#
# Starts a sound server of its own (tests/audio/with_sound_server.sh), with
# nothing but a null sink and a private socket, so that it disturbs no sound
# server already running, and stops it afterwards: PulseAudio, or with
# --pipewire PipeWire with its session manager and its PulseAudio service, as
# a Debian 12 desktop runs it. The game picks SDL's backend for the server it finds, as it would on a
# desktop. Builds the benchmark first (dev preset).
#
# usage: tools/audio_latency.sh [CUES] [SECONDS] [--busy] [--pipewire]
#   CUES        cues timed in part 1 (200)
#   SECONDS     length of part 2 (600: ten minutes)
#   --busy      part 2 with every core kept busy by a spinning process of
#               ordinary priority, as a compile or a browser would
#   --pipewire  PipeWire in place of PulseAudio
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
numbers=()
busy=false
server=pulseaudio
for argument in "$@"; do
  case $argument in
    --busy) busy=true ;;
    --pipewire) server=pipewire ;;
    *) numbers+=("$argument") ;;
  esac
done
cues=${numbers[0]:-200}
seconds=${numbers[1]:-600}

packages=(pulseaudio-utils)
if [[ $server == pipewire ]]; then
  packages+=(pipewire pipewire-pulse wireplumber dbus)
else
  packages+=(pulseaudio)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "${missing[@]}"
fi

# The measuring runs beside a sound server of its own, started as the sound
# tests start theirs.
if [[ -z ${VOZI_SOUND_SERVER:-} ]]; then
  cd "$root"
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j2 --target vozi-bench-audio >/dev/null
  exec tests/audio/with_sound_server.sh "$server" "$0" "$@"
fi
cd "$root"
log=$VOZI_SOUND_SERVER_LOG
spinners=()
trap 'kill "${spinners[@]}" 2>/dev/null || true' EXIT

bench() { build/dev/bin/vozi-bench-audio --heard "$@"; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
bench "$cues" 0

if $busy; then
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    spinners+=($!)
  done
  echo "part 2 with ${#spinners[@]} cores kept busy"
fi
# The server's log lines between the start and the end of the counting, so
# that opening and closing the streams are left out.
first=0
last=0
while IFS= read -r line; do
  echo "$line"
  case $line in
    Counting*) first=$(wc -l <"$log") ;;
    "Steady music ends") last=$(wc -l <"$log") ;;
  esac
done < <(bench 0 "$seconds")
kill "${spinners[@]}" 2>/dev/null || true
spinners=()
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ $server == pulseaudio ]]; then
  for stream in 音乐 提示音; do
    count=$(sed -n "$((first + 1)),${last}p" "$log" | grep -c "underrun of '$stream'" || true)
    echo "underruns reported by the sound server for '$stream' in ${seconds} s: $count"
  done
fi
