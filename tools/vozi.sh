#!/bin/sh
# Sets up a Debian 12 machine for vozi, builds it, and plays, tests or packages it.
#   tools/vozi.sh play      install what is missing, build, start the game
#   tools/vozi.sh test      install what is missing, build, run every test
#   tools/vozi.sh package   install what is missing, build build/package/vozi_*.deb
#   tools/vozi.sh fuzz [S]  install what is missing, fuzz each reader for S seconds (600)
#   tools/vozi.sh web [PORT]  install what is missing, build the page, serve it at
#                             http://127.0.0.1:8089/ (or the port given)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# What the game is built with and plays with, from Debian's archive; each
# command adds only what it needs on top. gettext checks the English
# catalogue against the code and turns it into C++ at build time.
packages="cmake ninja-build g++ pkg-config gettext
  qt6-base-dev libxcb1-dev libsdl2-mixer-dev libsodium-dev
  fonts-wqy-microhei librsvg2-bin"
package_packages="dpkg-dev"
# The tests and the benchmarks of the developer build.
test_library_packages="libgtest-dev libgmock-dev libbenchmark-dev libpulse-dev"
# The fuzz targets are built with clang and its libFuzzer runtime.
fuzz_packages="clang-14 libclang-rt-14-dev"
# The window tests run on a virtual display; the accessibility test also needs
# a session bus with the AT-SPI bus, key events, and Debian's AT-SPI client
# for its own Python.
a11y_packages="xdotool dbus dbus-x11 at-spi2-core python3-pyatspi"
# The sound tests play the music and the cues through a sound server of their
# own: PulseAudio, and PipeWire as Debian's desktops run it.
sound_packages="pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus"
# The page: emscripten compiles it, Node runs its simulator and its tests,
# which drive Debian's Chromium headless; web/package.json adds libsodium.js
# (the page seals the ranking with it), playwright-core (drives Chromium),
# axe-core (checks the page) and ws (speaks to the browsers' remote protocols).
# ffmpeg makes the compressed sounds of the page.
web_packages="emscripten chromium ffmpeg"
# The page is also played under Orca, in Chromium and in Firefox ESR, on the
# accessibility test's desktop; Orca speaks through speech-dispatcher into a
# sound server of its own.
screen_reader_packages="orca firefox-esr speech-dispatcher"
test_packages="$test_library_packages $sound_packages $web_packages xvfb xauth clang-format $package_packages
  desktop-file-utils appstream lintian $a11y_packages $screen_reader_packages $fuzz_packages"

install_missing() {
  missing=""
  for package in $packages "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  echo "vozi: installing$missing"
  as_root=""
  [ "$(id -u)" -eq 0 ] || as_root="sudo"
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# Every C++ source keeps the project's clang-format style; one that strays
# fails the run before anything is built.
check_format() {
  find app game ai input scoring records files view flow tools tests web -path web/node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 \
    | xargs -0 clang-format --dry-run -Werror
}

# Node and npm as the machine has them (Debian's, or another vendor's).
install_web() {
  install_missing $web_packages
  command -v npm >/dev/null || install_missing nodejs npm
  if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules ]; then
    (cd web && npm ci --no-audit --no-fund)
  fi
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}

# The Debian package, built as Debian builds its own: with the distribution's
# hardening flags, for /usr, the program in /usr/games and its data in
# /usr/share/games.
package() {
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake --preset release -B build/package -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DVOZI_INSTALL_DATADIR=share/games/vozi \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build build/package -j "$(nproc)"
  rm -f build/package/vozi_*.deb
  (cd build/package && cpack -G DEB)
}

# Each fuzz target for the given time, its corpus kept in build/fuzz/corpus/
# between runs and its seeds read from tests/fuzz/corpus/; an input that
# breaks one is left in build/fuzz/crashes/.
fuzz() {
  build fuzz
  mkdir -p build/fuzz/crashes
  for target in ini_fuzz ranking_fuzz sealed_fuzz text_fuzz; do
    mkdir -p "build/fuzz/corpus/$target"
    "build/fuzz/fuzz/$target" -max_total_time="$1" -print_final_stats=1 \
      -artifact_prefix=build/fuzz/crashes/ "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target"
  done
}

case "${1:-}" in
  play)
    install_missing
    build release
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "vozi: no graphical desktop here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
      echo "vozi: start it from a desktop session, or try it headless with: xvfb-run -a build/release/bin/vozi" >&2
      exit 1
    fi
    exec build/release/bin/vozi
    ;;
  test)
    install_missing $test_packages
    check_format
    # Every test with its assertions on, the window and sound included, then
    # all of them again under the address and undefined-behaviour sanitizers.
    build dev
    ctest --preset dev --parallel "$(nproc)" --exclude-regex vozi_a11y
    # The screen-reader test starts a whole desktop stack (X server, D-Bus,
    # the accessibility bus) for one real-time match, alone on the machine.
    ctest --preset dev --output-on-failure --tests-regex vozi_a11y
    # The same game in the browser: the WebAssembly simulator plays the same
    # games as the native one.
    install_web
    build web
    web/tests/same_games.sh build/dev/bin/vozi-sim build/web/bin/vozi-sim.js
    # The page in Chromium headless, read through its accessibility tree: a
    # whole match with real keys, the boxes, the menu, the ranking; axe-core
    # in each state the player meets; then its sound, in a browser that
    # allows no autoplay.
    node web/tests/page_test.js build/web/site build/dev/bin/vozi-sim
    # The page on a phone: a whole match by taps alone, the layout at phone
    # widths.
    node web/tests/phone_test.js build/web/site
    node web/tests/axe_test.js build/web/site
    # The page in an English browser, and switched to Chinese by its menu.
    node web/tests/english_test.js build/web/site
    node web/tests/audio_test.js build/web/site
    # The site kept by its service worker plays a hand with no network; a
    # match in play comes back after a reload and a closed tab; two tabs
    # ending matches keep both results (about a minute and a half).
    node web/tests/offline_test.js build/web/site
    node web/tests/resume_test.js build/web/site
    node web/tests/ranking_tabs_test.js build/web/site
    # The page as a player hears it: a whole first hand played under Orca in
    # Chromium, then in Firefox ESR, checked by what Orca spoke.
    for browser in chromium firefox; do
      tests/a11y/run_a11y_test.sh web/tests/orca_page_test.js build/web/site $browser
    done
    build asan
    # The screen-reader test plays a whole match in real time; it checks what
    # reaches the screen reader, which the run above has shown, so the
    # sanitizers skip it rather than play the match again several times slower.
    ctest --preset asan --parallel "$(nproc)" --exclude-regex vozi_a11y
    # The readers of the ranking's file and of the player's name, fuzzed with
    # libFuzzer for a fixed number of inputs each (half a minute in all); a
    # longer run is `tools/vozi.sh fuzz`.
    build fuzz
    ctest --preset fuzz --parallel "$(nproc)"
    # The game installed, and as a Debian package: installed, run and removed.
    package
    tools/check_package.sh
    ;;
  package)
    install_missing $package_packages
    package
    ;;
  fuzz)
    install_missing $fuzz_packages
    fuzz "${2:-600}"
    ;;
  web)
    install_web
    build web
    exec node web/serve.js "${2:-8089}" build/web/site
    ;;
  *)
    echo "usage: tools/vozi.sh play | test | package | fuzz [seconds] | web [PORT]" >&2
    exit 2
    ;;
esac
