#!/usr/bin/env bash
# Measures what a newcomer waits for on a clean clone with an empty compiler cache: CI's command
# (build, then the whole suite) and the main job (the application built, up to its window). Both run
# on the given cores only (two by default, as on a two-core machine), each in a fresh clone of HEAD.
#
#   bash scripts/measure_cold_build.sh [ci|run|both] [cores]      e.g. both 0,1
#
# REV=<commit> measures another commit of this repository (HEAD by default).
# The packages must be installed already (bash scripts/setup.sh). Prints one line per phase.
set -euo pipefail
cd "$(dirname "$0")/.."

WHAT="${1:-both}"
CORES="${2:-0,1}"
ORIGIN="$(pwd)"
export CCACHE_DISABLE=1

clone() {
    local dir
    dir="$(mktemp -d "${TMPDIR:-/tmp}/tessary-cold.XXXXXX")"
    git clone -q "$ORIGIN" "$dir/src"
    git -C "$dir/src" checkout -q "${REV:-HEAD}"
    echo "$dir/src"
}

seconds_since() {
    echo $(( $(date +%s) - $1 ))
}

measure_ci() {
    local src start built
    src="$(clone)"
    cd "$src"
    start=$(date +%s)
    taskset -c "$CORES" bash scripts/setup.sh > /dev/null
    taskset -c "$CORES" bash scripts/format.sh --check > /dev/null
    taskset -c "$CORES" bash scripts/build.sh > "$src/../build.log" 2>&1
    BUILD_DIR=build-plain BUILD_TARGETS=TessaryPixelTests taskset -c "$CORES" bash scripts/build.sh \
        -DTESSARY_VECTOR_LOOPS=OFF -DTESSARY_HEADER_CHECK=OFF -DTESSARY_BUILD_BENCHMARKS=OFF >> "$src/../build.log" 2>&1
    built=$(date +%s)
    echo "ci: build $(seconds_since "$start") s (cores $CORES)"
    taskset -c "$CORES" xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir build --output-on-failure --parallel "$(taskset -c "$CORES" nproc)" > "$src/../ctest.log" 2>&1 || true
    taskset -c "$CORES" xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --test-dir build-plain --tests-regex '^VectorLoopsOff\.' --output-on-failure > "$src/../ctest-plain.log" 2>&1 || true
    echo "ci: tests $(seconds_since "$built") s, total $(seconds_since "$start") s ($(grep -E 'tests passed' "$src/../ctest.log"))"
    cd "$ORIGIN"
}

measure_run() {
    local src start built display
    src="$(clone)"
    cd "$src"
    start=$(date +%s)
    taskset -c "$CORES" bash scripts/setup.sh > /dev/null
    BUILD_TARGETS=Tessary2_Standalone taskset -c "$CORES" bash scripts/build.sh > "$src/../build.log" 2>&1
    built=$(date +%s)
    echo "run: build $(( built - start )) s (cores $CORES)"
    display=":$(( 90 + RANDOM % 100 ))"
    Xvfb "$display" -screen 0 1920x1080x24 > /dev/null 2>&1 &
    local xvfb=$!
    local home
    home="$(mktemp -d)"
    HOME="$home" DISPLAY="$display" taskset -c "$CORES" \
        "build/source/Tessary2_artefacts/Release/Standalone/Tessary 2" > /dev/null 2>&1 &
    local app=$!
    until DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep -q 'Tessary 2"'; do
        sleep 0.2
        if ! kill -0 "$app" 2> /dev/null; then
            echo "run: the application ended before it showed its window"
            break
        fi
    done
    echo "run: window after $(seconds_since "$start") s in all"
    kill "$app" "$xvfb" 2> /dev/null || true
    rm -rf "$home"
    cd "$ORIGIN"
}

case "$WHAT" in
    ci) measure_ci ;;
    run) measure_run ;;
    both) measure_ci; measure_run ;;
    *) echo "usage: $0 [ci|run|both] [cores]" >&2; exit 2 ;;
esac
