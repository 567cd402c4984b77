#!/usr/bin/env bash
# Measures how soon a cue is heard and whether the music keeps flowing:
#  1. from playCue to the cue's first samples reaching a PulseAudio null sink
#     (caught on the sink's monitor), over many cues: median and 90th
#     percentile, and the cues never heard;
#  2. steady music with a cue every second: the dropouts heard at the sink,
#     and the underruns the sound server itself reports for each of the
#     game's streams ("音乐" the music, "提示音" the cues).
#
# Starts a PulseAudio server of its own, with nothing but a null sink and a
# private socket, so that it disturbs no sound server already running, and
# stops it afterwards. Builds the benchmark first (dev preset).
#
# usage: tools/audio_latency.sh [CUES] [SECONDS] [--busy]   (200 and 600)
#   CUES     cues timed in part 1
#   SECONDS  length of part 2 (ten minutes by default)
#   --busy   part 2 with every core kept busy by a spinning process of
#            ordinary priority, as a compile or a browser would
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cues=${1:-200}
seconds=${2:-600}
busy=${3:-}

missing=()
for package in pulseaudio pulseaudio-utils; do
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

cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target vozi-bench-audio >/dev/null

home=$(mktemp -d)
export PULSE_RUNTIME_PATH=$home/run PULSE_STATE_PATH=$home/state
export PULSE_SERVER=unix:$home/native
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
# At debug level the server notes each underrun of each stream.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-level=debug \
  --log-target=file:"$home/log" \
  -L "module-null-sink sink_name=vozi" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" &
server=$!
spinners=()
cleanup() {
  kill "${spinners[@]}" "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
# The monitor is the default source: the benchmark listens on it.
for _ in $(seq 50); do
  pactl set-default-source vozi.monitor 2>/dev/null && break
  sleep 0.1
done

bench() { SDL_AUDIODRIVER=pulseaudio build/dev/bin/vozi-bench-audio --heard "$@"; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
bench "$cues" 0

if [[ $busy == --busy ]]; then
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
    Counting*) first=$(wc -l <"$home/log") ;;
    Steady*) last=$(wc -l <"$home/log") ;;
  esac
done < <(bench 0 "$seconds")
kill "${spinners[@]}" 2>/dev/null || true
spinners=()
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for stream in 音乐 提示音; do
  count=$(sed -n "$((first + 1)),${last}p" "$home/log" | grep -c "underrun of '$stream'" || true)
  echo "underruns reported by the sound server for '$stream' in ${seconds} s: $count"
done
