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
  fonts-nanum fonts-nanum-extra
  libgl1-mesa-dri libegl-mesa0 libegl1
)
if [ "$play_only" = OFF ]; then
  packages+=(
    desktop-file-utils appstream lintian man-db dpkg-dev file
    git
    libgtest-dev libgmock-dev libbenchmark-dev
    default-jdk-headless
    clang libclang-rt-14-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPR_PLAY_ONLY="$play_only" "$@"
cmake --build "$build_dir" -j"$(nproc)"
