#!/usr/bin/env bash
# Started where no X display can be opened, the standalone program says so on standard error,
# ends with an error status within moments and writes no window position.
#
#   standalone_without_display.sh <standalone binary>
set -uo pipefail

APP="${1:?standalone binary}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-no-display.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home"
export TESSARY_LOGIN_HOME="$HOME"
mkdir -p "$HOME"

# A display name whose server does not exist (an unset DISPLAY would mean ":0", which may run).
DISPLAY=":65432" WAYLAND_DISPLAY="" timeout -k 2 20 "$APP" > "$WORK/out.log" 2> "$WORK/err.log"
status=$?

fail() {
    echo "FAILED: $*"
    echo "--- stderr"; cat "$WORK/err.log"
    exit 1
}

[ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "the program kept running without a display"
[ "$status" -ne 0 ] || fail "the program ended with status 0"
grep -qi "display" "$WORK/err.log" || fail "nothing about the display on standard error"
[ -z "$(find "$HOME" -name window_state.xml)" ] || fail "a window position was written: $(cat "$(find "$HOME" -name window_state.xml)")"
echo "standalone without a display: passed (status $status)"
