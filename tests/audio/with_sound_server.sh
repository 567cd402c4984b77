#!/bin/sh
# Runs a test program against a sound server of its own (a null sink on a
# private socket), as on a desktop: the music and the cues then go out as two
# streams. Skipped (77) when the server is not installed.
#   with_sound_server.sh pulseaudio PROGRAM [ARGUMENTS...]
#     PulseAudio, through SDL's PulseAudio driver;
#   with_sound_server.sh pipewire PROGRAM [ARGUMENTS...]
#     PipeWire with its session manager, as Debian 12's desktops run it; the
#     game chooses SDL's driver itself, as it would there.
# VOZI_SOUND_SERVER tells the program which one it is on, and
# VOZI_SOUND_SERVER_LOG where the server writes its log (PulseAudio's notes
# each underrun of each stream). The null sink is the default sink, and its
# monitor the default source, so a program can listen to what it played.
set -eu
server=$1
shift
case $server in
  pulseaudio) needed="pulseaudio pactl" ;;
  pipewire) needed="pipewire wireplumber pipewire-pulse pactl dbus-run-session" ;;
  *) echo "unknown sound server: $server" >&2; exit 2 ;;
esac
for program in $needed; do
  command -v "$program" >/dev/null 2>&1 || {
    echo "$program is not installed: skipped" >&2
    exit 77
  }
done
# PipeWire's session manager needs a session bus: run under one of our own.
if [ "$server" = pipewire ] && [ -z "${VOZI_SOUND_SESSION:-}" ]; then
  exec env VOZI_SOUND_SESSION=1 dbus-run-session -- sh "$0" "$server" "$@"
fi

home=$(mktemp -d)
daemons=""
trap 'kill $daemons 2>/dev/null || true; wait $daemons 2>/dev/null || true; rm -rf "$home"' EXIT
if [ "$server" = pulseaudio ]; then
  export PULSE_RUNTIME_PATH="$home/run" PULSE_STATE_PATH="$home/state"
  export PULSE_SERVER="unix:$home/native" SDL_AUDIODRIVER=pulseaudio
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-level=debug \
    --log-target=file:"$home/log" \
    -L "module-null-sink sink_name=vozi" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" &
  daemons=$!
else
  export XDG_RUNTIME_DIR="$home/run"
  unset SDL_AUDIODRIVER PULSE_SERVER PULSE_RUNTIME_PATH PIPEWIRE_REMOTE
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  pipewire >"$home/log" 2>&1 &
  daemons=$!
  wireplumber >>"$home/log" 2>&1 &
  daemons="$daemons $!"
  pipewire-pulse >>"$home/log" 2>&1 &
  daemons="$daemons $!"
fi
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "the sound server did not start" >&2; cat "$home/log" >&2; exit 1; }
  sleep 0.1
done
[ "$server" = pulseaudio ] || pactl load-module module-null-sink sink_name=vozi >/dev/null
tries=0
until pactl set-default-sink vozi 2>/dev/null && pactl set-default-source vozi.monitor 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "the null sink did not appear" >&2; cat "$home/log" >&2; exit 1; }
  sleep 0.1
done
export VOZI_SOUND_SERVER="$server" VOZI_SOUND_SERVER_LOG="$home/log"
status=0
"$@" || status=$?
exit $status
