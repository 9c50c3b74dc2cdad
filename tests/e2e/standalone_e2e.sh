#!/usr/bin/env bash
# End-to-end test of the standalone program "Tessary 2" on a JACK server with the dummy back-end
# (no audio hardware, no real-time scheduling), on an X display of its own under a real window
# manager (openbox), so that the window position passes through a window frame as on a desktop.
#
#   standalone_e2e.sh <standalone binary> <EndToEndTool>
#
# The starts of the program share one temporary home:
#   1. state files select JACK, unmute the input, place the window and set the processor
#      (Regulate off); a signal is played in and the output recorded, then compared with the
#      processor's offline output; SIGTERM quits and the state files must be written;
#   2. a second start with the files as the first left them: same device, window position and
#      processor state, so the same comparison holds;
#   3. bypass on: the output is the input delayed by the reported latency;
#   4. and 5. start and quit: after four restarts the window is still where the file first put it;
#   6. the window tells the window manager the editor's minimum size, and a smaller size asked for
#      from outside stops at it;
#   7. a saved window size comes back start after start: the largest the screen allows, the
#      smallest the editor allows, and one larger than the screen, which opens at the largest.
# Every wait is bounded and every process started here is ended on exit. Exit 77 = skipped.
set -uo pipefail

APP="${1:?standalone binary}"
TOOL="${2:?end-to-end tool}"

PORT_WAIT_S=20
QUIT_WAIT_S=20
# How long the transport rolls: the signal file's length (2.0 s) and a margin.
PLAY_S=3
WINDOW_X=140
WINDOW_Y=90
# The main view's minimum size, which the window keeps to without its frame.
MIN_WIDTH=900
MIN_HEIGHT=560
# The largest: the 1920 x 1080 screen less 40 px each way; and a size saved larger than the screen.
MAX_WIDTH=1880
MAX_HEIGHT=1040
OVERSIZED_WIDTH=2550
OVERSIZED_HEIGHT=1100
# Where the frame around the largest window still fits the screen.
SIZED_WINDOW_X=10
SIZED_WINDOW_Y=10
WINDOW_TITLE="Brelmont Tessary 2"
APP_CLIENT="Tessary 2"

for tool in jackd jack_lsp jack_connect jack_disconnect jack-play jack-record Xvfb openbox xdpyinfo xprop xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

# JACK lists its servers in one small registry in /dev/shm, and a server that was killed keeps its
# place there. Runs on one machine take turns; with no JACK server running, the leftovers of
# killed ones (ours only) are cleared first.
exec 9> "${TMPDIR:-/tmp}/tessary-e2e-jack.lock"
if ! flock -w 180 9; then
    echo "skipped: another end-to-end run held the JACK lock for 3 minutes"
    exit 77
fi
if ! pgrep -x jackd >/dev/null 2>&1 && ! pgrep -x jackdmp >/dev/null 2>&1; then
    find /dev/shm -maxdepth 1 -user "$(id -u)" \( -name 'jack-*' -o -name 'jack_sem.*' -o -name 'jack_db-*' \) \
        -exec rm -rf {} + 2>/dev/null
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-e2e.XXXXXX")"
export HOME="$WORK/home"
export TESSARY_LOGIN_HOME="$HOME"
export JACK_DEFAULT_SERVER="tessary-e2e-$$"
export JACK_NO_AUDIO_RESERVATION=1
STATE="$HOME/Music/brelmont/product/TESSARY_V2/state"
mkdir -p "$STATE"

PIDS=()
APP_PID=""

cleanup() {
    local pid
    if [ -n "$APP_PID" ]; then kill -KILL "$APP_PID" 2>/dev/null; fi
    for pid in "${PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    # Give each a moment to end (and the timeout wrappers to reap jackd) before forcing it.
    for pid in "${PIDS[@]}"; do wait_until 3 not_running "$pid"; done
    for pid in "${PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [ "${KEEP_E2E_FILES:-0}" = "1" ]; then echo "files kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    for log in "$WORK"/*.log; do
        [ -f "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
    done
    exit 1
}

# wait_until <seconds> <command...>: polls every 100 ms.
wait_until() {
    local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

has_port() { jack_lsp 2>/dev/null | grep -Fxq "$1"; }
is_connected() { jack_lsp -c "$1" 2>/dev/null | grep -Fxq "   $2"; }

# connect <from> <to>: a JACK client can time out on a loaded machine; try again a few times.
connect() {
    local attempt
    for attempt in 1 2 3 4 5; do
        jack_connect "$1" "$2" > /dev/null 2>&1 && return 0
        is_connected "$1" "$2" && return 0
        sleep 0.5
    done
    return 1
}
capture_disconnected() { ! jack_lsp -c "$APP_CLIENT:in_1" 2>/dev/null | grep -q system:capture; }
is_running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! kill -0 "$1" 2>/dev/null; }

start_app() {
    "$APP" > "$WORK/app-$1.log" 2>&1 &
    APP_PID=$!
    wait_until "$PORT_WAIT_S" has_port "$APP_CLIENT:out_2" || fail "start $1: the program opened no JACK device"
    wait_until "$PORT_WAIT_S" window_visible || fail "start $1: no window \"$WINDOW_TITLE\""
}

# JUCE names its windows with a UTF-8 title that `xwininfo -name` does not match; read the tree.
window_line() { xwininfo -root -tree 2>/dev/null | grep -F "\"$WINDOW_TITLE\":" | head -n 1; }
window_visible() { [ -n "$(window_line)" ]; }

# The top-left corner of the window manager's frame around the window, "x,y": the window's
# absolute corner (the tree's last field reads "+x+y") less the frame's left and top extents.
window_position() {
    local line id x y extents left top
    line="$(window_line)"
    [ -n "$line" ] || return 0
    id="$(echo "$line" | awk '{print $1}')"
    read -r x y < <(echo "$line" | awk '{print $NF}' | sed -E 's/^\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2/')
    extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -F '=' | sed -E 's/.*= *//; s/,//g')"
    read -r left _ top _ <<< "${extents:-0 0 0 0}"
    echo "$(( x - left )),$(( y - top ))"
}

window_at() { [ "$(window_position)" = "$1" ]; }

window_id() { window_line | awk '{print $1}'; }
# The window's own size (without the frame), "widthxheight".
window_size() { xwininfo -id "$(window_id)" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
window_sized() { [ "$(window_size)" = "$1" ]; }
minimum_hint() { xprop -id "$(window_id)" WM_NORMAL_HINTS 2>/dev/null | grep -o 'minimum size: .*'; }
minimum_hint_is() { [ "$(minimum_hint)" = "minimum size: $1 by $2" ]; }
maximum_hint() { xprop -id "$(window_id)" WM_NORMAL_HINTS 2>/dev/null | grep -o 'maximum size: .*'; }
# limits_are <min width> <min height> <max width> <max height>
limits_are() { minimum_hint_is "$1" "$2" && [ "$(maximum_hint)" = "maximum size: $3 by $4" ]; }

# expect_window_at <start> [x y]: the window manager may still be framing the window; wait for it.
expect_window_at() {
    local x="${2:-$WINDOW_X}" y="${3:-$WINDOW_Y}"
    wait_until 5 window_at "$x,$y" || fail "start $1: window at $(window_position), expected $x,$y"
}

# expect_saved_position <start> [x y]
expect_saved_position() {
    local x="${2:-$WINDOW_X}" y="${3:-$WINDOW_Y}"
    grep -q "windowX=\"$x\"" "$STATE/window_state.xml" && grep -q "windowY=\"$y\"" "$STATE/window_state.xml" \
        || fail "after start $1: window_state.xml holds $(grep -o 'windowX="[^"]*" windowY="[^"]*"' "$STATE/window_state.xml")"
}

# The display is ours only while our Xvfb holds its lock: with several suites on one machine another
# run's server can answer on a number whose lock ours failed to take, and end under us later.
owns_display() { [ "$(tr -dc '0-9' < "/tmp/.X${2#:}-lock" 2>/dev/null)" = "$1" ]; }
display_up() { is_running "$1" && owns_display "$1" "$2" && xdpyinfo -display "$2" > /dev/null 2>&1; }
display_up_or_gone() { ! is_running "$1" || display_up "$1" "$2"; }
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# start_display: an Xvfb display of its own (the first free number from a per-run start) with
# openbox managing it; DISPLAY names it from here on.
start_display() {
    local first=$(( 300 + $$ % 400 )) number pid
    for number in $(seq "$first" $(( first + 40 ))); do
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -nolisten tcp -screen 0 1920x1080x24 > "$WORK/xvfb.log" 2>&1 &
        pid=$!
        wait_until 10 display_up_or_gone "$pid" ":$number"
        if display_up "$pid" ":$number"; then
            PIDS+=("$pid")
            export DISPLAY=":$number"
            openbox --sm-disable > "$WORK/openbox.log" 2>&1 &
            PIDS+=("$!")
            wait_until 10 window_manager_up || fail "the window manager did not start"
            return 0
        fi
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    fail "no free X display"
}

quit_app() {
    kill -TERM "$APP_PID"
    if ! wait_until "$QUIT_WAIT_S" not_running "$APP_PID"; then
        fail "start $1: the program did not quit on SIGTERM"
    fi
    wait "$APP_PID"
    local status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "start $1: the program exited with status $status"
}

# transport <command>: jack_transport reads its commands from standard input.
transport() { echo "$1" | timeout -k 1 5 jack_transport > /dev/null 2>&1; }

# play_and_record <name>: plays the signal into the program and records input and output.
# The player follows the JACK transport, so it starts only once every connection is in place.
play_and_record() {
    local recording="$WORK/$1.wav"
    transport stop
    transport "locate 0"

    # Both tools name their JACK client after their process id; the cleanup ends them.
    jack-record -n 4 "$recording" > "$WORK/record-$1.log" 2>&1 &
    local recorder=$!
    PIDS+=("$recorder")
    local rec_client="jack-record-$recorder"
    wait_until "$PORT_WAIT_S" has_port "$rec_client:in_4" || fail "$1: no recorder ports"

    jack-play -t "$WORK/signal.wav" > "$WORK/play-$1.log" 2>&1 &
    local player=$!
    PIDS+=("$player")
    local play_client="jack-play-$player"
    wait_until "$PORT_WAIT_S" has_port "$play_client:out_2" || fail "$1: no player ports"

    # Each JACK command is a client of its own, so they run side by side.
    local connectors=()
    for channel in 1 2; do
        connect "$play_client:out_$channel" "$APP_CLIENT:in_$channel" & connectors+=("$!")
        connect "$play_client:out_$channel" "$rec_client:in_$channel" & connectors+=("$!")
        connect "$APP_CLIENT:out_$channel" "$rec_client:in_$(( channel + 2 ))" & connectors+=("$!")
    done
    # The program's own connection to the (silent) capture ports goes; on a retry it is gone already.
    for channel in 1 2; do
        jack_disconnect "system:capture_$channel" "$APP_CLIENT:in_$channel" > /dev/null 2>&1 &
    done
    local connector
    for connector in "${connectors[@]}"; do
        wait "$connector" || fail "$1: a JACK connection failed"
    done
    wait_until 5 capture_disconnected || fail "$1: the capture ports stay connected"

    transport play
    sleep "$PLAY_S"
    transport stop

    kill -TERM "$recorder" 2>/dev/null
    wait_until 10 not_running "$recorder" || fail "$1: the recorder did not finish"
    # The player stays until the end: a JACK client killed while the synchronous server runs
    # stalls the server's next cycles. Idle at the end of its file, it only plays silence.
    [ -s "$recording" ] || fail "$1: nothing recorded"
}

screenshot() {
    [ -n "${E2E_SCREENSHOT:-}" ] || return 0
    local converter="${E2E_CONVERT:-convert}"
    xwd -root -silent | "$converter" xwd:- "$E2E_SCREENSHOT" || echo "screenshot failed"
}

compare() {
    "$TOOL" compare "$WORK/$1.wav" "$2" "$3" > "$WORK/compare-$1.log" 2>&1
    local status=$?
    cat "$WORK/compare-$1.log"
    return "$status"
}

# measure <name> <state file> <processed|bypass>: plays, records and compares while the program
# runs. A JACK cycle lost to a busy machine spoils a recording (jackd runs without real-time
# scheduling here), so two more tries are allowed; a wrong result fails all three.
measure() {
    local attempt
    for attempt in 1 2 3; do
        play_and_record "$1-$attempt"
        compare "$1-$attempt" "$2" "$3" && return 0
        echo "$1: attempt $attempt does not match"
    done
    fail "$1: the recording does not match ($3)"
}

#------------------------------------------------------------------------------
start_display

timeout -k 2 230 jackd --no-realtime -S -t 5000 -d dummy -r 48000 -p 256 > "$WORK/jackd.log" 2>&1 &
PIDS+=("$!")
wait_until "$PORT_WAIT_S" has_port "system:playback_2" || fail "the JACK server did not start"

"$TOOL" signal "$WORK/signal.wav" || fail "cannot write the test signal"
LATENCY="$("$TOOL" state "$WORK/processed.state" 0)" || fail "cannot write the processor state"
"$TOOL" state "$WORK/bypass.state" 1 > /dev/null || fail "cannot write the bypass state"
echo "reported latency at 48 kHz: $LATENCY samples"

cat > "$STATE/audio_device_state.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
             audioDeviceRate="48000" audioDeviceBufferSize="256" shouldMuteInput="0"/>
XML
cat > "$STATE/window_state.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<WindowState windowX="$WINDOW_X" windowY="$WINDOW_Y" keptAttribute="kept"/>
XML
cp "$WORK/processed.state" "$STATE/plugin_state.bin"

# 1. First start.
start_app first
expect_window_at first
measure first "$WORK/processed.state" processed
screenshot
quit_app first

grep -q 'deviceType="JACK"' "$STATE/audio_device_state.xml" || fail "audio_device_state.xml lost the JACK device"
grep -q 'shouldMuteInput="0"' "$STATE/audio_device_state.xml" || fail "audio_device_state.xml lost the input mute"
expect_saved_position first
grep -q 'keptAttribute="kept"' "$STATE/window_state.xml" || fail "window_state.xml lost an attribute it does not know"
"$TOOL" check-state "$STATE/plugin_state.bin" 0 || fail "plugin_state.bin does not hold the processor state"

# 2. Second start restores device, window position and processor state from its own files.
start_app second
expect_window_at second
measure second "$WORK/processed.state" processed
quit_app second
expect_saved_position second

# 3. Bypass: the input delayed by the reported latency.
cp "$WORK/bypass.state" "$STATE/plugin_state.bin"
start_app bypass
expect_window_at bypass
measure bypass "$WORK/bypass.state" bypass
quit_app bypass
expect_saved_position bypass

# 4. and 5. Under a window manager the position saved and the one restored must be the same
# quantity, or the window creeps by the frame's size on every start.
for start in fourth fifth; do
    start_app "$start"
    expect_window_at "$start"
    quit_app "$start"
    expect_saved_position "$start"
done

# 6. The size limits reach the window manager as the editor's own, the title bar left out, once
# the window manager has placed the window; a resize below them, asked for as another program
# would, stops at the minimum.
start_app limits
wait_until 10 minimum_hint_is "$MIN_WIDTH" "$MIN_HEIGHT" \
    || fail "limits: the window manager was told $(minimum_hint), expected $MIN_WIDTH by $MIN_HEIGHT"
"$TOOL" resize "$(window_id)" 300 200 || fail "limits: cannot ask for a resize"
wait_until 5 window_sized "${MIN_WIDTH}x$MIN_HEIGHT" \
    || fail "limits: asked for 300x200, the window is $(window_size), expected ${MIN_WIDTH}x$MIN_HEIGHT"
quit_app limits

# 7. The window manager learns the limits only with the frame in them: limits without it would
# reach it smaller by the frame, and it would shrink a window saved at the largest size. Each size
# is checked once the limits have reached the window manager, and again at the next starts.
cat > "$STATE/window_state.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<WindowState windowX="$SIZED_WINDOW_X" windowY="$SIZED_WINDOW_Y"/>
XML
for sizes in "$MAX_WIDTH $MAX_HEIGHT $MAX_WIDTH $MAX_HEIGHT 3" "$MIN_WIDTH $MIN_HEIGHT $MIN_WIDTH $MIN_HEIGHT 2" \
    "$OVERSIZED_WIDTH $OVERSIZED_HEIGHT $MAX_WIDTH $MAX_HEIGHT 2"; do
    read -r saved_width saved_height width height starts <<< "$sizes"
    "$TOOL" sized-state "$STATE/plugin_state.bin" "$saved_width" "$saved_height" \
        || fail "cannot write a processor state of $saved_width x $saved_height"
    for start in $(seq "$starts"); do
        name="saved-${saved_width}x$saved_height-$start"
        start_app "$name"
        wait_until 10 limits_are "$MIN_WIDTH" "$MIN_HEIGHT" "$MAX_WIDTH" "$MAX_HEIGHT" \
            || fail "$name: the window manager was told $(minimum_hint), $(maximum_hint)"
        window_sized "${width}x$height" || fail "$name: the window is $(window_size), expected ${width}x$height"
        expect_window_at "$name" "$SIZED_WINDOW_X" "$SIZED_WINDOW_Y"
        quit_app "$name"
        expect_saved_position "$name" "$SIZED_WINDOW_X" "$SIZED_WINDOW_Y"
    done
done

echo "standalone end-to-end: passed"
