#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite under a virtual X display.
# The build runs with HOME at an empty folder that must still be empty afterwards: a build writes
# nothing outside its build folder and the compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/format.sh --check

# ccache finds its cache and its settings through HOME; it keeps the real ones.
if command -v ccache >/dev/null 2>&1; then
    CCACHE_DIR="$(ccache --get-config cache_dir)"
    export CCACHE_DIR
    ccache_config="$(ccache --show-stats --verbose | sed -n 's/^Config file: *//p')"
    if [ -n "$ccache_config" ]; then
        export CCACHE_CONFIGPATH="$ccache_config"
    fi
fi
# CI (CI set to anything) fails the build on a warning in our code; elsewhere warnings stay warnings,
# since another compiler may warn where CI's does not.
if [ -n "${CI:-}" ]; then
    WARNINGS_AS_ERRORS=ON
else
    WARNINGS_AS_ERRORS=OFF
fi
BUILD_DIR="${BUILD_DIR:-build}"
# The plain twins of the vector loops, which an x86-64 build never compiles, are built and tested in
# a configuration of their own: the pixel module's tests alone (TessaryPixelTests), with
# TESSARY_VECTOR_LOOPS=OFF.
PLAIN_BUILD_DIR="${PLAIN_BUILD_DIR:-$BUILD_DIR-plain}"
BUILD_HOME="$(mktemp -d "${TMPDIR:-/tmp}/tessary-build-home.XXXXXX")"
trap 'rm -rf "$BUILD_HOME"' EXIT
HOME="$BUILD_HOME" bash scripts/build.sh -DTESSARY_WARNINGS_AS_ERRORS="$WARNINGS_AS_ERRORS"
HOME="$BUILD_HOME" BUILD_DIR="$PLAIN_BUILD_DIR" BUILD_TARGETS=TessaryPixelTests bash scripts/build.sh \
    -DTESSARY_VECTOR_LOOPS=OFF -DTESSARY_HEADER_CHECK=OFF -DTESSARY_BUILD_BENCHMARKS=OFF \
    -DTESSARY_WARNINGS_AS_ERRORS="$WARNINGS_AS_ERRORS"
if [ -n "$(find "$BUILD_HOME" -mindepth 1 -print -quit)" ]; then
    echo "test: the build wrote into its home (HOME=$BUILD_HOME):" >&2
    find "$BUILD_HOME" -mindepth 1 | sort | sed 's/^/    /' >&2
    exit 1
fi

JOBS="${JOBS:-$(nproc)}"

xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS"
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$PLAIN_BUILD_DIR" --tests-regex '^VectorLoopsOff\.' --no-tests=error --output-on-failure \
    --parallel "$JOBS"
