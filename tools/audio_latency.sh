#!/usr/bin/env bash
# Measures how soon a cue is heard: from playCue to the cue's first samples
# reaching a PulseAudio null sink (caught on the sink's monitor), over many
# cues, and counts dropouts while steady music plays.
#
# Starts a PulseAudio server of its own, with nothing but a null sink and a
# private socket, so that it disturbs no sound server already running, and
# stops it afterwards. Builds the benchmark first (dev preset).
# Usage: tools/audio_latency.sh [cues] [seconds of music]   (200 and 20)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cues=${1:-200}
seconds=${2:-20}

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
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$home/log" \
  -L "module-null-sink sink_name=vozi" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$home"' EXIT
# The monitor is the default source: the benchmark listens on it.
for _ in $(seq 50); do
  pactl set-default-source vozi.monitor 2>/dev/null && break
  sleep 0.1
done

SDL_AUDIODRIVER=pulseaudio build/dev/bin/vozi-bench-audio --heard "$cues" "$seconds"
