#!/usr/bin/env bash
# Installs what playing needs (only what is missing), builds the game and its assets alone (no tests)
# in build-play/, and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --play build-play
exec build-play/src/parcel-rush "$@"
