#!/bin/sh
# Sets up a Debian 12 machine for vozi, builds it, and plays, tests or packages it.
#   tools/vozi.sh play      install what is missing, build, start the game
#   tools/vozi.sh test      install what is missing, build, run every test
#   tools/vozi.sh package   install what is missing, build build/package/vozi_*.deb
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# Everything the build, the game and its tests need, from Debian's archive.
packages="cmake ninja-build g++ pkg-config
  qt6-base-dev libxcb1-dev libsdl2-mixer-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei librsvg2-bin"
package_packages="dpkg-dev"
# The window tests run on a virtual display; the accessibility test also needs
# a session bus with the AT-SPI bus, key events, and Debian's AT-SPI client
# for its own Python.
a11y_packages="xdotool dbus dbus-x11 at-spi2-core python3-pyatspi"
test_packages="xvfb xauth clang-format $package_packages desktop-file-utils appstream lintian
  $a11y_packages"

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
  find app game ai input scoring records view tools tests \( -name '*.cpp' -o -name '*.h' \) -print0 \
    | xargs -0 clang-format --dry-run -Werror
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
    build asan
    # The screen-reader test plays a whole match in real time; it checks what
    # reaches the screen reader, which the run above has shown, so the
    # sanitizers skip it rather than play the match again several times slower.
    ctest --preset asan --parallel "$(nproc)" --exclude-regex vozi_a11y
    # The game installed, and as a Debian package: installed, run and removed.
    package
    tools/check_package.sh
    ;;
  package)
    install_missing $package_packages
    package
    ;;
  *)
    echo "usage: tools/vozi.sh play | test | package" >&2
    exit 2
    ;;
esac
