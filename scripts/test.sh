#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: a normal build, then a separate
# build under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (reusing the built assets).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh build
ctest --test-dir build --output-on-failure -j"$jobs"

scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DPR_SANITIZE=ON -DPR_PREBUILT_ASSETS="$PWD/build/assets"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
