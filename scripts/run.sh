#!/usr/bin/env bash
# Installs what is needed, builds, and starts the standalone application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

BUILD_DIR="${BUILD_DIR:-build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
exec "$BUILD_DIR/source/Tessary2_artefacts/$BUILD_TYPE/Standalone/Tessary 2" "$@"
