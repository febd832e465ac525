#!/usr/bin/env bash
# Builds the libraries the browser version links (SDL2 and its image, font and sound libraries, FreeType,
# Box2D, pugixml, nlohmann-json, and zlib and libqrencode for the shared stages) for WebAssembly from
# Debian's source packages, with Debian's patches applied, into one install prefix. The sources are the
# versions of the -dev packages installed on this machine, so the browser's Box2D is the very source the
# desktop build links. The prefix is kept in a cache outside the checkout, keyed by those versions, the
# compiler and this script; a warm cache costs nothing.
# Prints the prefix on the last line of its output.
# Usage: scripts/web-deps.sh   (PR_WEB_DEPS_CACHE overrides the cache folder, PR_WEB_JOBS the build jobs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

cache_root=${PR_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parcel-rush/web-deps}
jobs=${PR_WEB_JOBS:-$(nproc)}
# The JavaScript tools of Debian's Emscripten find Debian's node modules (acorn) only through this.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Each library: the -dev package whose source is built.
dev_packages=(libsdl2-dev libfreetype-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev
              libpugixml-dev nlohmann-json3-dev zlib1g-dev libqrencode-dev)

source_of() {  # "package=version" of a -dev package's source
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
}

cache_key() {
  {
    for p in "${dev_packages[@]}"; do source_of "$p"; echo; done
    emcc --version | sed -n 1p  # sed reads it all: no broken pipe
    sha256sum <"$here/web-deps.sh"  # the text only: every checkout shares the cache
  } | sha256sum | cut -c1-16
}

# The folder apt-get source extracted for package=version (name-upstreamversion).
source_folder() {
  local name=${1%%=*} version=${1#*=}
  version=${version#*:}
  echo "$name-${version%-*}"
}

# Configures, builds and installs one library into the prefix.
build_library() {
  local folder=$1
  shift
  echo "== $folder"
  emcmake cmake -S "$src/$folder" -B "$work/$folder" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$folder.configure.log"
  cmake --build "$work/$folder" -j"$jobs" >"$work/$folder.build.log"
  cmake --install "$work/$folder" >"$work/$folder.install.log"
}

# The upstream tarball the .dsc of package=version names, extracted where apt-get source would put it,
# when the mirror lacks the Debian part of a source package (qrencode's, at times); the tarball's
# checksum is the one the signed .dsc gives.
extract_upstream_tarball() {
  local name=${1%%=*} version=${1#*=} dsc tarball sum
  version=${version#*:}
  dsc="$src/${name}_${version}.dsc"
  [ -f "$dsc" ] || return 1
  tarball=$(awk '/^Checksums-Sha256:/ {on=1; next} on && /^ / && $3 ~ /\.orig\.tar\./ {print $3; exit}' "$dsc")
  sum=$(awk '/^Checksums-Sha256:/ {on=1; next} on && /^ / && $3 ~ /\.orig\.tar\./ {print $1; exit}' "$dsc")
  [ -n "$tarball" ] && [ -f "$src/$tarball" ] || return 1
  echo "$sum  $src/$tarball" | sha256sum --check --quiet || return 1
  echo "web-deps: the Debian part of $1 is not on the mirror; building its upstream tarball $tarball" >&2
  tar -xf "$src/$tarball" -C "$src"
  [ -d "$src/$(source_folder "$1")" ]
}

# The same for a library Debian builds with its own configure script (zlib: its CMake file wants the
# Windows resources the +dfsg source leaves out). Built in a copy: the script builds in place.
build_configured_library() {
  local folder=$1
  shift
  echo "== $folder"
  cp -r "$src/$folder" "$work/$folder"
  (cd "$work/$folder" && emconfigure ./configure --prefix="$prefix" "$@" >"$work/$folder.configure.log" &&
    emmake make -j"$jobs" >"$work/$folder.build.log" && emmake make install >"$work/$folder.install.log")
}

fetch_sources() {
  mkdir -p "$src"
  local p wanted
  # One at a time, so that a source package the mirror holds only in part is told apart.
  for p in "${dev_packages[@]}"; do
    wanted=$(source_of "$p")
    # Extracting applies Debian's patches.
    (cd "$src" && apt-get source -qq "$wanted" >/dev/null 2>>"$work/apt-get-source.log") ||
      extract_upstream_tarball "$wanted" || {
      cat "$work/apt-get-source.log" >&2
      echo "web-deps: apt-get source $wanted failed; are Debian's deb-src entries enabled? (scripts/setup.sh adds them)" >&2
      exit 1
    }
  done
}

folder_of() {  # extracted folder of a -dev package's source
  local found
  found=$(source_folder "$(source_of "$1")")
  [ -d "$src/$found" ] || { echo "web-deps: $src/$found missing after apt-get source" >&2; exit 1; }
  echo "$found"
}

build_all() {
  local sdl freetype image ttf mixer box2d pugixml json zlib qrencode
  sdl=$(folder_of libsdl2-dev)
  freetype=$(folder_of libfreetype-dev)
  image=$(folder_of libsdl2-image-dev)
  ttf=$(folder_of libsdl2-ttf-dev)
  mixer=$(folder_of libsdl2-mixer-dev)
  box2d=$(folder_of libbox2d-dev)
  pugixml=$(folder_of libpugixml-dev)
  json=$(folder_of nlohmann-json3-dev)
  zlib=$(folder_of zlib1g-dev)
  qrencode=$(folder_of libqrencode-dev)

  build_library "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # zlib before FreeType, which then inflates with it instead of a copy of its own (whose symbols would
  # clash with zlib's in the game's link).
  build_configured_library "$zlib" --static
  build_library "$freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  build_library "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # The +dfsg source keeps the stb back end but not stb_image.h: Debian's libstb-dev has it.
  cp /usr/include/stb/stb_image.h "$src/$image/"
  build_library "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF
  build_library "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_CMD=OFF
  # The same flags as the game: no contraction of float operations, so wasm and x86-64 agree.
  build_library "$box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DCMAKE_CXX_FLAGS="-ffp-contract=off"
  build_library "$pugixml" -DPUGIXML_BUILD_TESTS=OFF
  build_library "$json" -DJSON_BuildTests=OFF -DJSON_Install=ON
  # The library alone: the command-line encoder would want libpng.
  build_library "$qrencode" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DBUILD_TESTING=OFF
}

key=$(cache_key)
entry="$cache_root/$key"
prefix="$entry/prefix"
src="$entry/src"
work="$entry/build"
mkdir -p "$cache_root"
# Two builds at once (two checkouts, two CI jobs on one machine) take turns; the second finds the cache.
exec 9>"$entry.lock"
flock 9
if [ -f "$entry/complete" ]; then
  echo "web-deps: cached libraries in $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the libraries into $prefix (a few minutes, once)" >&2
rm -rf "$entry"
mkdir -p "$work"
start=$(date +%s)
fetch_sources
fetched=$(date +%s)
build_all >&2
end=$(date +%s)
echo "web-deps: sources $((fetched - start)) s, libraries $((end - fetched)) s at -j$jobs" | tee "$entry/timing" >&2
# The build trees are not needed again; the sources stay for reading, the logs for a failure's reasons.
find "$work" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
touch "$entry/complete"
echo "$prefix"
