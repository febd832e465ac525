#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [--play] [build-dir] [extra cmake args...]
#   --play   only what playing needs: no test, benchmark, JVM or sanitizer packages, and a build
#            without tests, benchmarks, the fuzz target and the JNI library (PR_PLAY_ONLY)
set -euo pipefail
cd "$(dirname "$0")/.."

play_only=OFF
if [ "${1:-}" = "--play" ]; then
  play_only=ON
  shift
fi

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev librsvg2-dev libstb-dev libmp3lame-dev
  zlib1g-dev libqrencode-dev  # the shared stages' links and their QR codes
  fonts-nanum fonts-nanum-extra
  gettext python3-polib
  libgl1-mesa-dri libegl-mesa0 libegl1
)
if [ "$play_only" = OFF ]; then
  packages+=(
    desktop-file-utils appstream lintian man-db dpkg-dev file
    git
    libgtest-dev libgmock-dev libbenchmark-dev
    default-jdk-headless
    clang libclang-rt-14-dev
    emscripten node-acorn libfreetype-dev
    python3-fonttools python3-pil optipng vorbis-tools  # the browser's lighter asset root and its check; fonttools also for the art generator
    chromium
    xvfb openbox  # the desktop window's tests: an X server of their own with a window manager that frames windows
    $(command -v npm >/dev/null || echo nodejs npm)  # the browser tests' Node, unless one is installed
  )
fi

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

# The browser version is built from Debian's source packages: their deb-src entries sit beside the deb ones.
deb_src_list=/etc/apt/sources.list.d/parcel-rush-deb-src.sources
need_update=0
if [ "$play_only" = OFF ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$deb_src_list" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo_cmd tee "${deb_src_list%.sources}.list" >/dev/null
  fi
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  need_update=1
fi
[ "$need_update" -eq 0 ] || $sudo_cmd apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPR_PLAY_ONLY="$play_only" "$@"
cmake --build "$build_dir" -j"$(nproc)"
