#!/bin/sh
# Runs the accessibility test the way a screen reader meets the game: a
# virtual X display, a private D-Bus session with its own AT-SPI bus, the real
# program driven by real key events, and an AT-SPI client reading what a
# screen reader would get.
#   run_a11y_test.sh TEST_SCRIPT ARGS...
# A test script in Python (an AT-SPI client) runs under Debian's Python; one
# in JavaScript (the page under a real screen reader) runs under Node.
set -eu

if [ "${1:-}" != "--inside" ]; then
  for tool in Xvfb dbus-run-session dbus-send xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || {
      echo "a11y test: $tool is missing; tools/vozi.sh test installs it" >&2
      exit 1
    }
  done
  display_file=$(mktemp)
  # Xvfb picks a free display itself and names it: no race with another
  # virtual display starting at the same moment, as xvfb-run -a has.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb=$!
  # Cleaning up never changes the test's result (set -e would let a process
  # that was already gone, or a file still being written, fail a passed test).
  trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -f "$display_file" || true' EXIT
  tries=0
  until [ -s "$display_file" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "a11y test: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  DISPLAY=":$(cat "$display_file")"
  export DISPLAY
  status=0
  dbus-run-session -- "$0" --inside "$@" || status=$?
  exit $status
fi
shift

work=$(mktemp -d)
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
trap 'kill $bus 2>/dev/null || true; wait $bus 2>/dev/null || true; rm -rf "$work" 2>/dev/null || true' EXIT

# Each part of the stack is waited for on its own answer, with its own bound
# and message: a part that is slow to start (a loaded machine) is waited for,
# one that fails says which it is.
#   wait_for WHAT SECONDS COMMAND...
wait_for() {
  what=$1 bound=$2
  shift 2
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -ge $((bound * 10)) ]; then
      echo "a11y test: $what did not answer within $bound s:" >&2
      cat "$work/bus.log" >&2
      exit 1
    fi
    sleep 0.1
  done
}

launcher_owns_its_name() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true
}
# Asked for before the launcher above owns its name, the session bus would
# start a second launcher of its own, and the two would race to set up the
# display's accessibility bus: the program and the reader could then meet on
# different buses, or on one that is gone. This asks without starting one.
wait_for "the accessibility bus launcher" 20 launcher_owns_its_name
# Programs ask the session bus whether a screen reader wants them; say yes.
wait_for "the accessibility bus launcher's settings" 20 \
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true
# The accessibility bus itself, and its registry, which the program and the
# reader both talk to; the registry starts on its first call.
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
[ -n "$address" ] || { echo "a11y test: the accessibility bus has no address" >&2; exit 1; }
wait_for "the accessibility registry" 20 \
  dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
  /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping

# Debian's own Python, which has the AT-SPI client; not whatever is first on PATH.
status=0
case $1 in
  *.js) VOZI_A11Y_WORK="$work" node "$@" 2>&1 || status=$? ;;
  *) VOZI_A11Y_WORK="$work" /usr/bin/python3 "$@" 2>&1 || status=$? ;;
esac
exit $status
