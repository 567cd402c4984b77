#!/bin/sh
# Checks the game as a player gets it: run from its build folder, installed
# by `cmake --install` under any prefix, and as a Debian package. Run by
# `tools/vozi.sh test`, once build/dev and build/package are built.
set -eu

cd "$(dirname "$0")/.."
dev=$PWD/build/dev
work=$(mktemp -d)
# The game runs with a home of its own, so a player's real ranking is never
# read or written here.
export HOME="$work/home"
unset XDG_DATA_HOME

as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"

# A failed check must not leave the package it installed on the machine.
installed_here=""
clean_up() {
  if [ -n "$installed_here" ]; then
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q vozi >/dev/null || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# has_open PID FILE: whether process PID holds FILE open.
has_open() {
  for descriptor in "/proc/$1/fd"/*; do
    [ "$(readlink "$descriptor" 2>/dev/null)" = "$2" ] && return 0
  done
  return 1
}

# start_and_close PROGRAM DATA_FOLDER
# Starts PROGRAM on a virtual display from a folder that is not its own, sees
# that it made DATA_FOLDER its current folder and opened its opening music
# there, then closes it with SIGTERM as a session's end would. The program
# must close its window and end with status 0.
start_and_close() {
  program=$1
  data=$2
  rm -f "$work/pid"
  # The pid of the program itself, not of xvfb-run around it.
  # shellcheck disable=SC2016 # expanded by the inner shell
  (cd / && SDL_AUDIODRIVER=dummy xvfb-run -a sh -c 'echo $$ >"$0"; exec "$1"' \
    "$work/pid" "$program") &
  wrapper=$!

  # Waits are long enough for a loaded machine; they only keep a hung
  # program from hanging the tests.
  music_open=""
  for _ in $(seq 600); do
    if [ -s "$work/pid" ]; then
      pid=$(cat "$work/pid")
      if has_open "$pid" "$data/music/begin.mp3"; then
        music_open=yes
        break
      fi
    fi
    kill -0 "$wrapper" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$music_open" ]; then
    if [ -s "$work/pid" ]; then kill -KILL "$(cat "$work/pid")" 2>/dev/null || true; fi
    wait "$wrapper" || true
    fail "$program never opened $data/music/begin.mp3"
  fi
  [ "$(readlink "/proc/$pid/cwd")" = "$data" ] \
    || fail "$program runs in $(readlink "/proc/$pid/cwd"), not in $data"

  kill -TERM "$pid"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$program did not close on SIGTERM"
  fi
  status=0
  wait "$wrapper" || status=$?
  [ "$status" -eq 0 ] || fail "$program ended with status $status after SIGTERM"
  echo "check_package: $program found its data in $data and closed cleanly"
}

# From the build folder the game is portable: its data lies beside it.
start_and_close "$dev/bin/vozi" "$dev/bin"

# Installed anywhere, it finds its data under the same prefix.
cmake --install "$dev" --prefix "$work/prefix" >/dev/null
start_and_close "$work/prefix/bin/vozi" "$work/prefix/share/vozi"

# The Debian package.
set -- "$PWD"/build/package/vozi_*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  fail "expected one vozi_*.deb in build/package, found: $*"
fi
deb=$1

# Lintian fails on errors only. Its warnings are printed for the reader.
lintian --info "$deb"
echo "check_package: lintian found no errors in $deb"
# The launcher, the software-centre entry and the icon, checked together.
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root"

if dpkg-query -W -f='${Status}' vozi 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: vozi is installed on this machine; its installation is left alone," \
    "so the package is not installed and removed here"
  exit 0
fi

# Recommends (the screen reader, a font) are left out: the check needs none.
installed_here=yes
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
dpkg-query -L vozi | sort >"$work/files"

launcher=/usr/share/applications/org.vozi.vozi.desktop
desktop-file-validate "$launcher"
appstreamcli validate --no-net /usr/share/metainfo/org.vozi.vozi.metainfo.xml
data=/usr/share/games/vozi
for help in readme.txt instruction.txt; do
  [ -f "$data/$help" ] || fail "the package lacks $data/$help"
done
# Started as the desktop's menu starts it.
program=$(sed -n 's/^Exec=//p' "$launcher")
start_and_close "$program" "$data"

# The installed game keeps its ranking in the player's data folder
# (~/.local/share/vozi without XDG_DATA_HOME): a ranking made by the simulator
# is read from there at start, where the game also clears away what a crashed
# save left (a temporary file planted here), and a run that enters no champion
# leaves the file exactly as it was at exit.
ranking=$HOME/.local/share/vozi
mkdir -p "$ranking"
"$dev/bin/vozi-sim" --seed 1 --matches 3 --ranking-dir "$ranking" >/dev/null
"$dev/bin/vozi-sim" --matches 0 --ranking-dir "$ranking" >"$work/places-before"
grep -q "以下为vozi排行榜" "$work/places-before" || fail "the simulator made no ranking"
cp "$ranking/ranking.scfg" "$work/ranking-before.scfg"
echo "half a save" >"$ranking/ranking.scfg.Ab12Cd"
start_and_close "$program" "$data"
[ ! -e "$ranking/ranking.scfg.Ab12Cd" ] \
  || fail "the game did not look for its ranking in $ranking at start"
cmp -s "$work/ranking-before.scfg" "$ranking/ranking.scfg" \
  || fail "the game wrote its ranking at exit though it entered no champion"
"$dev/bin/vozi-sim" --matches 0 --ranking-dir "$ranking" >"$work/places-after"
diff -u "$work/places-before" "$work/places-after" \
  || fail "the ranking holds other places after the game ran"
echo "check_package: the installed game keeps its ranking in $ranking"

$as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q vozi
installed_here=""
# Folders such as /usr/share/icons/hicolor belong to other packages too;
# every file of the package, and its own folders, must be gone.
left=""
while read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then left="$left $path"; fi
done <"$work/files"
for folder in "$data" /usr/share/doc/vozi; do
  if [ -e "$folder" ]; then left="$left $folder"; fi
done
[ -z "$left" ] || fail "left behind after purge:$left"
echo "check_package: the package installed, ran and was removed without a trace"
