#!/usr/bin/env bash
# Configures and builds everything (plug-in formats, standalone, tests, benchmarks).
# BUILD_DIR and BUILD_TYPE choose the tree and configuration (Release by default; Debug keeps
# JUCE's assertions on).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
cmake --build "$BUILD_DIR" --parallel "$JOBS"
