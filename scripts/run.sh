#!/usr/bin/env bash
# Installs what is needed, builds the standalone application (and only what it needs: no tests,
# benchmarks or host programs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
BUILD_TARGETS=Tessary2_Standalone bash scripts/build.sh

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
exec "$BUILD_DIR/source/Tessary2_artefacts/$BUILD_TYPE/Standalone/Tessary 2" "$@"
