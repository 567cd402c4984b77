#!/bin/bash
# Start-up benchmark of the desktop program, beside a bare Qt window with the
# same widgets (tools/bench/bare_window.cpp): the two are started in turn, the
# first of each pair alternating, and for each the time from starting the
# process to its window being mapped is taken from outside. Printed: each
# pair, its ratio (game / bare window), the median of the ratios and of each
# side, and the private memory (resident memory that is the process's own,
# not shared library pages) of each side half a second after its window
# appeared.
#
# The starts are made as on a player's desktop: a private virtual display, a
# D-Bus session with the accessibility bus on (as with a screen reader
# running), a fresh home folder, and a private PulseAudio server with a null
# sink (SDL's dummy driver when pulseaudio is not installed, or when
# SDL_AUDIODRIVER says so).
#
# usage: tools/bench_startup.sh [PAIRS] [PROGRAM] [BARE]
#   PAIRS    number of pairs (default 15)
#   PROGRAM  the game (default build/dev/bin/vozi)
#   BARE     the bare window (default build/dev/bin/vozi-bench-bare-window)
# Needs Xvfb, xev (x11-utils), dbus-run-session, at-spi2-core, stdbuf and
# python3; pulseaudio for the sound server.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--session" ]; then
  # Inside the D-Bus session: the accessibility bus, switched on as a screen
  # reader switches it on, then the sound server, then the pairs.
  shift
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  server=""
  trap 'kill $bus ${server} 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
      variant:boolean:true >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [ -z "${SDL_AUDIODRIVER:-}" ] && command -v pulseaudio >/dev/null; then
    export PULSE_RUNTIME_PATH=$HOME/pulse PULSE_STATE_PATH=$HOME/pulse
    export PULSE_SERVER=unix:$HOME/pulse/native
    mkdir -p "$PULSE_RUNTIME_PATH"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$HOME/pulse/log" \
      -L "module-null-sink sink_name=vozi" \
      -L "module-native-protocol-unix auth-anonymous=1 socket=$HOME/pulse/native" &
    server=$!
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    export SDL_AUDIODRIVER=pulseaudio
  fi
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  python3 - "$@" <<'EOF'
import os, select, signal, statistics, subprocess, sys, time

pairs, game, bare = int(sys.argv[1]), sys.argv[2], sys.argv[3]

# The display's top-level windows, as they are mapped; line-buffered so that
# each map arrives at once.
watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE, bufsize=0)
events = watcher.stdout.fileno()
time.sleep(0.5)  # let xev select its events before the first start


def drain():
    while select.select([events], [], [], 0)[0] and os.read(events, 65536):
        pass


def wait_for_map(timeout):
    """The moment the display reports a top-level window mapped."""
    deadline = time.monotonic() + timeout
    while (left := deadline - time.monotonic()) > 0:
        if select.select([events], [], [], left)[0]:
            if b"MapNotify" in os.read(events, 65536):
                return time.monotonic()
    return None


def private_memory_mb(pid):
    """Resident memory of the process's own, not of the shared libraries' files."""
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            fields[name] = value.split()[0] if value.split() else "0"
    return (int(fields.get("RssAnon", 0)) + int(fields.get("RssShmem", 0))) / 1024.0


def one_start(program):
    drain()
    started = time.monotonic()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = wait_for_map(10.0)
    time.sleep(0.5)  # the first paint and what follows it count for memory
    own_mb = private_memory_mb(child.pid)
    child.send_signal(signal.SIGTERM)  # closes the window the normal way
    child.wait()
    if mapped is None:
        sys.exit(f"{program}: the window never appeared")
    time.sleep(0.2)  # let the closed window's traffic settle before the next start
    return (mapped - started) * 1000.0, own_mb


print(f"game: {game}\nbare window: {bare}")
print(f"sound driver: {os.environ['SDL_AUDIODRIVER']}; accessibility bus on; load before: "
      f"{os.getloadavg()[0]:.2f}")
one_start(bare)  # first starts warm the disk cache; not counted
one_start(game)
ratios, game_ms, bare_ms, game_mb, bare_mb = [], [], [], [], []
for pair in range(1, pairs + 1):
    # Alternate which goes first, so that a change of load hits both alike.
    order = [(game, game_ms, game_mb), (bare, bare_ms, bare_mb)]
    if pair % 2 == 0:
        order.reverse()
    shown = {}
    for program, times, memory in order:
        ms, mb = one_start(program)
        times.append(ms)
        memory.append(mb)
        shown[program] = ms
    ratios.append(shown[game] / shown[bare])
    print(f"pair {pair:2}: game {shown[game]:6.1f} ms, bare {shown[bare]:6.1f} ms, "
          f"ratio {ratios[-1]:.2f}")
watcher.terminate()
median = statistics.median
print(f"median of {pairs} pairs: ratio {median(ratios):.2f} "
      f"(min {min(ratios):.2f}, max {max(ratios):.2f}); "
      f"game {median(game_ms):.1f} ms, bare {median(bare_ms):.1f} ms")
print(f"private memory (median): game {median(game_mb):.1f} MB, bare {median(bare_mb):.1f} MB")
print(f"load after: {os.getloadavg()[0]:.2f}")
EOF
  exit
fi

pairs=${1:-15}
game=$(realpath "${2:-$here/build/dev/bin/vozi}")
bare=$(realpath "${3:-$here/build/dev/bin/vozi-bench-bare-window}")
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }
done
for tool in Xvfb xev dbus-run-session /usr/libexec/at-spi-bus-launcher stdbuf python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
display_file=$work/display
# Xvfb picks a free display itself and names it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }

# A player who has never started the game: a home folder of their own.
export DISPLAY=":$(cat "$display_file")" HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$0" --session "$pairs" "$game" "$bare"
