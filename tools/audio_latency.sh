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
# Starts a sound server of its own, with nothing but a null sink and a
# private socket, so that it disturbs no sound server already running, and
# stops it afterwards: PulseAudio, or with --pipewire PipeWire with its
# session manager and its PulseAudio service, as a Debian 12 desktop runs
# it. The game picks SDL's backend for the server it finds, as it would on a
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

# PipeWire's session manager needs a session bus: run under one of our own.
if [[ $server == pipewire && -z ${VOZI_AUDIO_SESSION:-} ]]; then
  exec env VOZI_AUDIO_SESSION=1 dbus-run-session -- "$0" "$@"
fi

cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target vozi-bench-audio >/dev/null

home=$(mktemp -d)
daemons=()
spinners=()
cleanup() {
  kill "${spinners[@]}" "${daemons[@]}" 2>/dev/null || true
  wait "${daemons[@]}" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

start_pulseaudio() {
  export PULSE_RUNTIME_PATH=$home/run PULSE_STATE_PATH=$home/state
  export PULSE_SERVER=unix:$home/native
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
  # At debug level the server notes each underrun of each stream.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-level=debug \
    --log-target=file:"$home/log" \
    -L "module-null-sink sink_name=vozi" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" &
  daemons+=($!)
}

start_pipewire() {
  export XDG_RUNTIME_DIR=$home/run
  unset PULSE_SERVER PULSE_RUNTIME_PATH PIPEWIRE_REMOTE
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  pipewire >"$home/log" 2>&1 &
  daemons+=($!)
  wireplumber >"$home/wireplumber.log" 2>&1 &
  daemons+=($!)
  pipewire-pulse >"$home/pulse.log" 2>&1 &
  daemons+=($!)
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl load-module module-null-sink sink_name=vozi >/dev/null
}

"start_$server"
# The null sink plays everything, and its monitor is what the benchmark hears.
for _ in $(seq 50); do
  pactl set-default-sink vozi 2>/dev/null && pactl set-default-source vozi.monitor 2>/dev/null \
    && break
  sleep 0.1
done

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
    Counting*) first=$(wc -l <"$home/log") ;;
    "Steady music ends") last=$(wc -l <"$home/log") ;;
  esac
done < <(bench 0 "$seconds")
kill "${spinners[@]}" 2>/dev/null || true
spinners=()
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ $server == pulseaudio ]]; then
  for stream in 音乐 提示音; do
    count=$(sed -n "$((first + 1)),${last}p" "$home/log" | grep -c "underrun of '$stream'" || true)
    echo "underruns reported by the sound server for '$stream' in ${seconds} s: $count"
  done
fi
