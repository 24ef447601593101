#!/usr/bin/env bash
# Developer commands for a Debian 12 machine. Each one first installs the packages the build needs (apt-get,
# through sudo when not root), then configures and builds in out/<command> (ORVIX_BUILD_ROOT moves out/).
#
#   tools/dev.sh play [orvix options]   release build, plays the demo script (or what the options say): in a
#                                       window with sound when a display is there, headless otherwise
#                                       (ORVIX_PLAY=window or ORVIX_PLAY=headless forces one)
#   tools/dev.sh test                   the threaded tests under ThreadSanitizer, then every test in a build
#                                       with AddressSanitizer and UndefinedBehaviorSanitizer
#   tools/dev.sh bench [options]        release build, runs the benchmarks
#   tools/dev.sh art                    redraws the demo art (tools/art/*.art through tools/artgen) and remakes
#                                       the sounds and music (tools/sounds.sh) into content/; see docs/art.md
#   tools/dev.sh golden                 takes the screenshots of the drawing tests again as the pictures in
#                                       tests/golden (after a change of the demo art or of the drawing)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_ROOT="${ORVIX_BUILD_ROOT:-$ROOT/out}"
PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev libtinyxml-dev libpng-dev libfreetype-dev zlib1g-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core openjdk-17-jdk-headless
  tiled sqlite3 libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth)

# install_missing [extra packages...]
install_missing() {
  local missing=() p
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure <build dir> <cmake options...>
configure() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
}

jobs() { nproc 2>/dev/null || echo 2; }

command="${1:-}"
shift || true
case "$command" in
  play)
    install_missing
    dir="$BUILD_ROOT/play"
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DORVIX_TESTS=OFF -DORVIX_BENCHMARKS=OFF -DORVIX_DEBUG_SCREENS=ON
    cmake --build "$dir" --target orvix
    mode="${ORVIX_PLAY:-}"
    if [ -z "$mode" ]; then
      if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then mode=window; else mode=headless; fi
    fi
    case "$mode" in
      window)
        echo "Playing in a window with sound (close it to end; ORVIX_PLAY=headless plays without one)"
        window=(--window)
        for a in "$@"; do [ "$a" = "--window" ] && window=(); done
        "$dir/orvix" "${window[@]}" "$@"
        ;;
      headless)
        if [ -n "${ORVIX_PLAY:-}" ]; then
          echo "Playing headless"
        else
          echo "No display: playing headless (ORVIX_PLAY=window asks for a window)"
        fi
        "$dir/orvix" "$@"
        ;;
      *)
        echo "ORVIX_PLAY must be window or headless, not '$mode'" >&2
        exit 2
        ;;
    esac
    ;;
  test)
    install_missing
    dir="$BUILD_ROOT/test"
    # The save writer is the one other thread: its tests run first under ThreadSanitizer.
    tdir="$BUILD_ROOT/test-threads"
    configure "$tdir" -DCMAKE_BUILD_TYPE=Debug -DORVIX_THREAD_SANITIZE=ON -DORVIX_BENCHMARKS=OFF -DORVIX_DEBUG_SCREENS=ON
    cmake --build "$tdir" --target orvix_tests
    TSAN_OPTIONS=halt_on_error=1 "$tdir/tests/orvix_tests" --gtest_filter='SaveFile*:Save/*:KivSave*:IAPManager*'
    # Then everything, with the benchmarks built too so they keep compiling (running them is `bench`).
    configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DORVIX_SANITIZE=ON -DORVIX_DEBUG_SCREENS=ON
    cmake --build "$dir"
    ctest --test-dir "$dir" --output-on-failure -j "$(jobs)"
    ;;
  bench)
    install_missing
    dir="$BUILD_ROOT/bench"
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DORVIX_TESTS=OFF
    cmake --build "$dir" --target orvix_bench
    "$dir/bench/orvix_bench" "$@"
    ;;
  art)
    # Besides the build's packages: SoX synthesises the sounds and LAME encodes them to MP3.
    install_missing sox lame
    dir="$BUILD_ROOT/art"
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DORVIX_TESTS=OFF -DORVIX_BENCHMARKS=OFF
    cmake --build "$dir" --target orvix_artgen
    "$dir/orvix_artgen" --art "$ROOT/tools/art" --content "$ROOT/content"
    "$ROOT/tools/sounds.sh" "$ROOT/content"
    ;;
  golden)
    install_missing
    dir="$BUILD_ROOT/golden"
    configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DORVIX_BENCHMARKS=OFF -DORVIX_DEBUG_SCREENS=ON
    cmake --build "$dir" --target orvix_tests
    ORVIX_UPDATE_GOLDEN=1 "$dir/tests/orvix_tests" --gtest_filter='ScreenshotTest.DemoScreens*'
    echo "New pictures in tests/golden: look at them, then commit them"
    ;;
  *)
    echo "usage: tools/dev.sh play [orvix options] | test | bench [benchmark options] | art | golden" >&2
    exit 2
    ;;
esac
