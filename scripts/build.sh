#!/usr/bin/env bash
# Configures and builds everything (plug-in formats, standalone, tests, benchmarks).
# BUILD_DIR and BUILD_TYPE choose the tree and configuration (Release by default; Debug keeps
# JUCE's assertions on); BUILD_TARGETS (space-separated) builds only those targets and what they
# need.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
JOBS="${JOBS:-$(nproc)}"
read -r -a TARGETS <<< "${BUILD_TARGETS:-}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
if [ "${#TARGETS[@]}" -gt 0 ]; then
    cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "${TARGETS[@]}"
else
    cmake --build "$BUILD_DIR" --parallel "$JOBS"
fi
