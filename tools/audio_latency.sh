#!/usr/bin/env bash
# Measures how soon a cue is heard and whether the music keeps flowing:
#  1. from playCue to the cue's first samples reaching the output (caught on
#     a null sink's monitor), over many cues: median and 90th percentile, and
#     the cues never heard;
#  2. steady music with a cue every second: the dropouts heard at the output,
#     and, on PulseAudio, the underruns the sound server itself reports for
#     each of the game's streams ("音乐" the music, "提示音" the cues).
# Both tell apart what happened while the whole machine stood still.
# With --side-by-side, both are measured in turns with the sound server's own
# players, on the same files (the game's music decoded once to WAV): paplay,
# and on PipeWire pw-cat; the figures are printed side by side.
#
# Starts a sound server of its own (tests/audio/with_sound_server.sh), with
# nothing but a null sink and a private socket, so that it disturbs no sound
# server already running, and stops it afterwards: PulseAudio, or with
# --pipewire PipeWire with its session manager and its PulseAudio service, as
# a Debian 12 desktop runs it. The game picks SDL's backend for the server it finds, as it would on a
# desktop. Builds the benchmarks first (dev preset).
#
# usage: tools/audio_latency.sh [CUES] [SECONDS] [--busy] [--pipewire] [--side-by-side]
#   CUES        cues timed in part 1 (200), for each player
#   SECONDS     length of part 2 (600: ten minutes), for each player
#   --busy      part 2 with every core kept busy by a spinning process of
#               ordinary priority, as a compile or a browser would; side by
#               side, both parts
#   --pipewire  PipeWire in place of PulseAudio
#   --side-by-side  the game against the server's own players
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
numbers=()
busy=false
side_by_side=false
server=pulseaudio
for argument in "$@"; do
  case $argument in
    --busy) busy=true ;;
    --pipewire) server=pipewire ;;
    --side-by-side) side_by_side=true ;;
    *) numbers+=("$argument") ;;
  esac
done
cues=${numbers[0]:-200}
seconds=${numbers[1]:-600}

packages=(pulseaudio-utils)
if [[ $server == pipewire ]]; then
  packages+=(pipewire pipewire-bin pipewire-pulse wireplumber dbus)
else
  packages+=(pulseaudio)
fi
# Decodes the game's music for the server's players.
$side_by_side && packages+=(mpg123)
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
  cmake --build --preset dev -j2 --target vozi-bench-audio vozi-bench-side-by-side >/dev/null
  exec tests/audio/with_sound_server.sh "$server" "$0" "$@"
fi
cd "$root"
log=$VOZI_SOUND_SERVER_LOG
work=$(mktemp -d)
spinners=()
trap 'kill "${spinners[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

bench() { build/dev/bin/vozi-bench-audio --heard "$@"; }

spin() {
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    spinners+=($!)
  done
  echo "${#spinners[@]} cores kept busy"
}

rest() {
  kill "${spinners[@]}" 2>/dev/null || true
  spinners=()
}

# Passes the benchmark's lines on, and keeps the server's log lines from each
# start of counting to its end, so that opening and closing the streams are
# left out.
counted=$work/counted.log
follow() {
  local first=0 line
  while IFS= read -r line; do
    echo "$line"
    case $line in
      Counting*) first=$(wc -l <"$log") ;;
      "Steady music"*ends) sed -n "$((first + 1)),\$p" "$log" >>"$counted" ;;
    esac
  done
}

# The underruns PulseAudio noted for each of these streams while music was counted.
underruns() {
  [[ $server == pulseaudio ]] || return 0
  local stream count
  for stream in "$@"; do
    count=$(grep -c "underrun of '$stream'" "$counted" || true)
    echo "underruns reported by the sound server for '$stream' in ${seconds} s: $count"
  done
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
if $side_by_side; then
  music=$work/game.wav
  mpg123 -q -w "$music" build/dev/bin/music/game.mp3
  players=(game paplay)
  # On PipeWire the game goes through pipewire-pulse, as paplay does; pw-cat
  # is PipeWire's own player.
  [[ $server == pulseaudio ]] || players=(game pw-cat paplay)
  if $busy; then spin; fi
  follow < <(build/dev/bin/vozi-bench-side-by-side "$cues" "$seconds" "$music" "${players[@]}")
  rest
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
  # paplay names its stream after the file.
  underruns 音乐 "$music"
  exit 0
fi
bench "$cues" 0
if $busy; then
  echo -n "part 2 with "
  spin
fi
follow < <(bench 0 "$seconds")
rest
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
underruns 音乐 提示音
