#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: a normal build, then a separate
# build under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (reusing the built assets).
# Then the browser version: built, played in Debian's chromium and its state hashes compared with the
# desktop's (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The tree builds without a warning; CI keeps it so.
strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

scripts/setup.sh build "$strict"
ctest --test-dir build --output-on-failure -j"$jobs"

scripts/setup.sh build-asan "$strict" -DCMAKE_BUILD_TYPE=Debug -DPR_SANITIZE=ON -DPR_PREBUILT_ASSETS="$PWD/build/assets"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

scripts/web.sh build
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
