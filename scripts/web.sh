#!/usr/bin/env bash
# The browser version of the game.
#   scripts/web.sh build          builds the site into build-web/site (and the wasm state hasher)
#   scripts/web.sh serve [PORT]   serves build-web/site on http://127.0.0.1:PORT/ (default 8080)
# The build installs what is missing and builds the desktop tree first (scripts/setup.sh: the asset root
# and the icon come from it), then the browser's lighter asset root from it (scripts/web-assets.py),
# the libraries from Debian's sources (scripts/web-deps.sh, cached outside the checkout), then the game
# with Debian's Emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."

native_build=build
web_build=build-web
site=$web_build/site
web_assets=$web_build/assets  # packed into parcel-rush.data
web_music=$web_build/music    # the tracks, fetched when first wanted
jobs=${PR_WEB_JOBS:-$(nproc)}
# Debian's Emscripten runs its JavaScript tools with a node that only finds Debian's acorn through this.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

build_game() {
  local prefix=$1
  # CMake keeps the libraries it found: built against another cache entry, they are looked up afresh.
  if [ -f "$web_build/CMakeCache.txt" ] && ! grep -qxF "SDL2_DIR:PATH=$prefix/lib/cmake/SDL2" "$web_build/CMakeCache.txt"; then
    rm "$web_build/CMakeCache.txt"
  fi
  emcmake cmake -S . -B "$web_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DPR_PREBUILT_ASSETS="$PWD/$web_assets" >/dev/null
  cmake --build "$web_build" -j"$jobs"
}

make_web_assets() {
  scripts/web-assets.py --assets "$native_build/assets" --synth "$native_build/tools/sound-synth/sound-synth" \
    --out "$web_assets" --music "$web_music"
}

# The page, the game, the music, the icons, and a service worker that keeps exactly these files.
assemble_site() {
  rm -rf "$site"
  mkdir -p "$site"
  cp web/index.html web/page.js web/manifest.webmanifest web/turn-phone.svg "$site/"
  cp "$web_build"/src/parcel-rush.{js,wasm,data} "$site/"
  cp -r "$web_music" "$site/music"
  # The title's logo in each language, for the loading screen.
  cp "$web_assets/images/img_ui_main3.png" "$site/loading.png"
  cp "$web_assets/images/img_ui_main3_en.png" "$site/loading-en.png"
  local size
  for size in 192 512; do
    "$native_build/tools/sheet-packer/sheet-packer" image assets/art/icon/parcel-rush.svg "$site/icon-$size.png" \
      --width "$size" >/dev/null
  done
  echo "web: site in $site (build $(scripts/web-manifest.py "$site"))"
}

serve() {
  local port=${1:-8080}
  [ -f "$site/index.html" ] || { echo "web: $site/index.html missing; run scripts/web.sh build first" >&2; exit 1; }
  echo "web: serving $site on http://127.0.0.1:$port/"
  exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys
site, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml'}
http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=site)).serve_forever()
PY
}

case "${1:-}" in
  build)
    scripts/setup.sh "$native_build"
    make_web_assets
    prefix=$(scripts/web-deps.sh | tail -1)
    build_game "$prefix"
    assemble_site
    ;;
  serve)
    serve "${2:-8080}"
    ;;
  *)
    echo "Usage: scripts/web.sh build | serve [PORT]" >&2
    exit 2
    ;;
esac
