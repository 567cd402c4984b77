#!/bin/sh
# Runs a test program against a PulseAudio server of its own (a null sink on
# a private socket), through SDL's PulseAudio driver, as on a desktop: the
# music and the cues then go out as two streams. Skipped (77) without
# pulseaudio.
#   with_sound_server.sh PROGRAM [ARGUMENTS...]
set -eu
command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1 || {
  echo "pulseaudio is not installed: skipped" >&2
  exit 77
}
home=$(mktemp -d)
export PULSE_RUNTIME_PATH="$home/run" PULSE_STATE_PATH="$home/state"
export PULSE_SERVER="unix:$home/native" SDL_AUDIODRIVER=pulseaudio
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$home/log" \
  -L "module-null-sink sink_name=vozi" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$home/native" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$home"' EXIT
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "the sound server did not start" >&2; cat "$home/log" >&2; exit 1; }
  sleep 0.1
done
status=0
"$@" || status=$?
exit $status
