#!/usr/bin/env bash
# Measures what the running standalone program costs as a user runs it: the Release build's
# "Tessary 2" on a real X server that reports a refresh rate (Xorg with the dummy video driver, so
# JUCE paces its frames by that rate, where Xvfb leaves it at its 100 Hz fallback), under openbox,
# playing through a JACK server (dummy back-end, 48 kHz, 512 frames) with music looped into its
# input by jack-play. Each scene starts the program with state files that set the route, the graph
# tiles and the window size, lets it settle, then reads the CPU time of the process and of its
# message thread (the main thread) from /proc over the measuring time.
#
#   bash scripts/measure_running_editor.sh [refresh Hz]        (60 by default; 144 is another row)
#
# MEASURE_SECONDS (10) and SETTLE_SECONDS (5) set the times per scene; SCREENSHOTS=<folder> writes
# a PNG of the display for each scene (taken after its measuring time); CORES=<list> runs the
# program under taskset; BUILD_DIR (build) names the build tree, which must hold the program and
# TessaryEndToEndTool (`cmake --build build --target TessaryEndToEndTool` builds both);
# KEEP_MEASURE_FILES=1 keeps the scratch folder with the logs.
# Needs the optional packages of `bash scripts/setup.sh measure` and root (Xorg's -config).
# Prints one line per scene: the refresh rate JUCE paces by, the window size, the process's and the
# message thread's share of one core, the X server's, and the one-minute load average before and
# after. Every process it starts ends on every way out; the program runs with a home of its own.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

REFRESH_HZ="${1:-60}"
MEASURE_SECONDS="${MEASURE_SECONDS:-10}"
SETTLE_SECONDS="${SETTLE_SECONDS:-5}"
BUILD_DIR="${BUILD_DIR:-build}"
APP="$BUILD_DIR/source/Tessary2_artefacts/Release/Standalone/Tessary 2"
TOOL="$BUILD_DIR/tests/e2e/TessaryEndToEndTool"

# The display's mode: 1920 x 1080 with the blanking of the CEA 60 Hz timing; the dot clock sets the
# rate (148.5 MHz for 60 Hz). The dummy driver refuses clocks over its DacSpeed (300 MHz unless set).
DISPLAY_WIDTH=1920
DISPLAY_HEIGHT=1080
H_TOTAL=2200
V_TOTAL=1125
DAC_SPEED_MHZ=1000
SAMPLE_RATE_HZ=48000
BLOCK_FRAMES=512
# The music outlasts a scene's placement, settling and measuring time by this much.
MUSIC_MARGIN_SECONDS=30
START_WAIT_S=30
# The window manager's placement and the size limits that follow it take well under this.
PLACEMENT_SECONDS=1
# How long the window may take to reach its saved size.
WINDOW_WAIT_S=20
QUIT_WAIT_S=20
JACK_LOCK_WAIT_S=300
APP_CLIENT="Tessary 2"
WINDOW_TITLE="Brelmont Tessary 2"
# The window frame's top-left corner: the largest window and its title bar fit on the display.
WINDOW_X=0
WINDOW_Y=0

# route, width, height, label: the graphs route with five live views at the default size and at the
# display less 40 px (the largest the editor opens at), the crossfeed route at the default size.
SCENES=(
    "graphs 960 780 graphs,_five_views"
    "graphs 1880 1040 graphs,_five_views"
    "crossfeed 960 780 crossfeed_route"
)

die() {
    echo "measure_running_editor: $*" >&2
    exit 1
}

positive_number() { [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]] && [ "$(awk -v v="$1" 'BEGIN { print (v > 0) }')" = 1 ]; }
positive_number "$REFRESH_HZ" || die "the refresh rate must be a positive number of Hz, not \"$REFRESH_HZ\""
positive_number "$MEASURE_SECONDS" || die "MEASURE_SECONDS must be a positive number"
positive_number "$SETTLE_SECONDS" || die "SETTLE_SECONDS must be a positive number"

for tool in Xorg xrandr xdpyinfo xwininfo xprop openbox jackd jack_lsp jack_connect jack_disconnect jack-play flock \
    ${SCREENSHOTS:+python3}; do
    command -v "$tool" > /dev/null 2>&1 || die "$tool is not installed (bash scripts/setup.sh measure)"
done
[ -n "$(find /usr/lib/xorg/modules/drivers -name 'dummy_drv.so' 2> /dev/null)" ] \
    || die "the Xorg dummy video driver is not installed (bash scripts/setup.sh measure)"
[ -x "$APP" ] || die "no program at $APP (build it first)"
[ -x "$TOOL" ] || die "no $TOOL (cmake --build $BUILD_DIR --target TessaryEndToEndTool)"
[ "$(id -u)" -eq 0 ] || die "Xorg takes a configuration file from outside its own folders only from root"
if [ -n "${CORES:-}" ]; then
    taskset -c "$CORES" true 2> /dev/null || die "taskset cannot use the cores \"$CORES\""
    RUN_APP=(taskset -c "$CORES" "$APP")
else
    RUN_APP=("$APP")
fi
if [ -n "${SCREENSHOTS:-}" ]; then
    mkdir -p "$SCREENSHOTS" || die "cannot make $SCREENSHOTS"
    SCREENSHOTS="$(cd "$SCREENSHOTS" && pwd)"
fi

# JACK lists its servers in one registry in /dev/shm; the end-to-end test and this script take
# turns through its lock (which also keeps the one's load off the other's figures), and with no
# JACK server running the leftovers of killed ones (ours only) are cleared first.
exec 9> "${TMPDIR:-/tmp}/tessary-e2e-jack.lock"
flock -w "$JACK_LOCK_WAIT_S" 9 || die "another run held the JACK lock for $JACK_LOCK_WAIT_S s"
if ! pgrep -x jackd > /dev/null 2>&1 && ! pgrep -x jackdmp > /dev/null 2>&1; then
    find /dev/shm -maxdepth 1 -user "$(id -u)" \( -name 'jack-*' -o -name 'jack_sem.*' -o -name 'jack_db-*' \) \
        -exec rm -rf {} + 2> /dev/null
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-measure.XXXXXX")"
WORK="$(cd "$WORK" && pwd)"
export HOME="$WORK/home"
export TESSARY_LOGIN_HOME="$HOME"
export JACK_DEFAULT_SERVER="tessary-measure-$$"
export JACK_NO_AUDIO_RESERVATION=1
unset WAYLAND_DISPLAY
STATE="$HOME/Music/brelmont/product/TESSARY_V2/state"
mkdir -p "$STATE"

PIDS=()
APP_PID=""
XORG_PID=""

is_running() { kill -0 "$1" 2> /dev/null; }
not_running() { ! kill -0 "$1" 2> /dev/null; }

# wait_until <seconds> <command...>: polls every 100 ms.
wait_until() {
    local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A process this script started that has not been reaped yet: bash reaps an ended child at once,
# after which its number may name someone else's process.
is_ours() { [ "$(sed 's/.*) //' "/proc/$1/stat" 2> /dev/null | awk '{print $2}')" = "$$" ]; }
not_ours() { ! is_ours "$1"; }

cleanup() {
    local pid alive=()
    trap - EXIT INT TERM
    if [ -n "$APP_PID" ] && is_ours "$APP_PID"; then
        kill -TERM "$APP_PID" 2> /dev/null
        wait_until 5 not_ours "$APP_PID" || kill -KILL "$APP_PID" 2> /dev/null
    fi
    for pid in "${PIDS[@]}"; do is_ours "$pid" && alive+=("$pid"); done
    for pid in "${alive[@]}"; do kill -TERM "$pid" 2> /dev/null; done
    for pid in "${alive[@]}"; do wait_until 3 not_ours "$pid"; done
    for pid in "${alive[@]}"; do is_ours "$pid" && kill -KILL "$pid" 2> /dev/null; done
    wait 2> /dev/null
    if [ "${KEEP_MEASURE_FILES:-0}" = "1" ]; then echo "files kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "measure_running_editor: FAILED: $*" >&2
    for log in "$WORK"/*.log; do
        [ -f "$log" ] && { echo "--- $(basename "$log")"; tail -n 15 "$log"; } >&2
    done
    exit 1
}

#------------------------------------------------------------------------------ the X server
write_xorg_config() {
    local clock
    clock="$(awk -v r="$REFRESH_HZ" -v h="$H_TOTAL" -v v="$V_TOTAL" 'BEGIN { printf "%.2f", r * h * v / 1e6 }')"
    mkdir -p "$WORK/xorg.conf.d"
    # Xorg skips a configuration folder without a file in it and then reads the system's.
    cat > "$WORK/xorg.conf.d/00-measure.conf" <<CONF
# No input devices of the machine, no other graphics card, no terminal switch.
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
CONF
    cat > "$WORK/xorg.conf" <<CONF
Section "Device"
    Identifier "measure-device"
    Driver "dummy"
    VideoRam 256000
    DacSpeed $DAC_SPEED_MHZ
EndSection

Section "Monitor"
    Identifier "measure-monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-1000.0
    # 96 dpi, so that JUCE scales nothing.
    DisplaySize 508 286
    Modeline "measure" $clock $DISPLAY_WIDTH 2008 2052 $H_TOTAL $DISPLAY_HEIGHT 1084 1089 $V_TOTAL +hsync +vsync
EndSection

Section "Screen"
    Identifier "measure-screen"
    Device "measure-device"
    Monitor "measure-monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "measure"
        Virtual $DISPLAY_WIDTH $DISPLAY_HEIGHT
    EndSubSection
EndSection
CONF
}

# The display is ours only while our server holds its lock (another run may answer on a number
# whose lock ours failed to take).
owns_display() { [ "$(tr -dc '0-9' 2> /dev/null < "/tmp/.X${2#:}-lock")" = "$1" ]; }
display_up() { is_running "$1" && owns_display "$1" "$2" && xdpyinfo -display "$2" > /dev/null 2>&1; }
display_up_or_gone() { ! is_running "$1" || display_up "$1" "$2"; }
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }

start_display() {
    local first=$((78 + $$ % 200)) number pid
    write_xorg_config
    for number in $(seq "$first" $((first + 40))); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xorg ":$number" -noreset -nolisten tcp -config "$WORK/xorg.conf" -configdir "$WORK/xorg.conf.d" \
            -logfile "$WORK/xorg-server.txt" > "$WORK/xorg.log" 2>&1 9>&- &
        pid=$!
        wait_until 20 display_up_or_gone "$pid" ":$number"
        if display_up "$pid" ":$number"; then
            PIDS+=("$pid")
            XORG_PID="$pid"
            export DISPLAY=":$number"
            openbox --sm-disable > "$WORK/openbox.log" 2>&1 9>&- &
            PIDS+=("$!")
            wait_until 10 window_manager_up || fail "the window manager did not start"
            return 0
        fi
        kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
    done
    fail "no free X display (Xorg's own log: $WORK/xorg-server.txt)"
}

# The rate JUCE paces by: the dot clock over the current mode's totals, rounded (what xrandr
# --verbose lists under the mode marked *current), 100 when the display reports none.
juce_refresh_hz() {
    xrandr --verbose 2> /dev/null | awk '
        /\*current/ { for (i = 1; i <= NF; ++i) if ($i ~ /MHz$/) { clock = $i; sub(/MHz$/, "", clock) } current = 1; next }
        current && /^ +h:/ { for (i = 1; i <= NF; ++i) if ($i == "total") h = $(i + 1) }
        current && /^ +v:/ { for (i = 1; i <= NF; ++i) if ($i == "total") v = $(i + 1); current = 0 }
        END { rate = (h > 0 && v > 0) ? clock * 1e6 / (h * v) : 0; printf "%d\n", (rate > 0 ? int(rate + 0.5) : 100) }'
}

#------------------------------------------------------------------------------ JACK and the music
has_port() { jack_lsp 2> /dev/null | grep -Fxq "$1"; }
is_connected() { jack_lsp -c "$1" 2> /dev/null | grep -Fxq "   $2"; }

# connect <from> <to>: a JACK client can time out on a loaded machine; try again a few times.
connect() {
    local attempt
    for attempt in 1 2 3 4 5; do
        [ "$attempt" -gt 1 ] && sleep 0.5
        jack_connect "$1" "$2" > /dev/null 2>&1 && return 0
        is_connected "$1" "$2" && return 0
    done
    return 1
}
capture_disconnected() { ! jack_lsp -c "$APP_CLIENT:in_1" 2> /dev/null | grep -q system:capture; }

start_jack_and_music() {
    local total
    # The server's own time limit is one more way out: the whole run and a margin.
    total=$(awk -v n="${#SCENES[@]}" -v m="$MEASURE_SECONDS" -v s="$SETTLE_SECONDS" -v w="$START_WAIT_S" -v q="$QUIT_WAIT_S" \
        'BEGIN { printf "%d", n * (m + s + w + q + 10) + 60 }')
    timeout -k 2 "$total" jackd --no-realtime -t 5000 -d dummy -r "$SAMPLE_RATE_HZ" -p "$BLOCK_FRAMES" \
        > "$WORK/jackd.log" 2>&1 9>&- &
    PIDS+=("$!")
    wait_until "$START_WAIT_S" has_port "system:playback_2" || fail "the JACK server did not start"

    # One file that lasts a scene: jack-play opens its ports afresh for every file it plays, which
    # would drop the connections to the program.
    local seconds
    seconds=$(awk -v p="$PLACEMENT_SECONDS" -v m="$MEASURE_SECONDS" -v s="$SETTLE_SECONDS" -v e="$MUSIC_MARGIN_SECONDS" \
        'BEGIN { printf "%d", p + m + s + e }')
    "$TOOL" music "$WORK/music.wav" "$seconds" > "$WORK/tool-music.log" 2>&1 || fail "cannot write the music"
}

#------------------------------------------------------------------------------ the program
window_line() { xwininfo -root -tree 2> /dev/null | grep -F "\"$WINDOW_TITLE\":" | head -n 1; }
window_visible() { [ -n "$(window_line)" ]; }
window_id() { window_line | awk '{print $1}'; }
# The window's own size (without the frame), "width x height".
window_size() { xwininfo -id "$(window_id)" 2> /dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w " x " h}'; }
window_sized() { [ "$(window_size)" = "$1" ]; }

# write_state_files <route> <width> <height>: the processor state from the editor's own operations
# (the tool starts from an empty home of its own, as the live bench does), JACK at 48 kHz / 512
# with the input on, and the window's corner.
write_state_files() {
    local tool_home="$WORK/tool-home-$1-$2"
    rm -rf "$tool_home"
    mkdir -p "$tool_home"
    HOME="$tool_home" TESSARY_LOGIN_HOME="$tool_home" "$TOOL" scene "$WORK/scene.state" "$1" "$2" "$3" \
        > "$WORK/tool-scene.log" 2>&1 || fail "cannot write the state of the scene $1 $2 x $3"
    cp "$WORK/scene.state" "$STATE/plugin_state.bin"
    cat > "$STATE/audio_device_state.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
             audioDeviceRate="$SAMPLE_RATE_HZ" audioDeviceBufferSize="$BLOCK_FRAMES" shouldMuteInput="0"/>
XML
    cat > "$STATE/window_state.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<WindowState windowX="$WINDOW_X" windowY="$WINDOW_Y"/>
XML
}

PLAY_CLIENT=""
PLAYER_PID=""
start_app() {
    "${RUN_APP[@]}" > "$WORK/app.log" 2>&1 9>&- &
    APP_PID=$!
    wait_until "$START_WAIT_S" has_port "$APP_CLIENT:out_2" || fail "$1: the program opened no JACK device"
    wait_until "$START_WAIT_S" window_visible || fail "$1: no window \"$WINDOW_TITLE\""

    # jack-play names its client after its process id.
    jack-play "$WORK/music.wav" > "$WORK/play.log" 2>&1 9>&- &
    PLAYER_PID=$!
    PIDS+=("$PLAYER_PID")
    PLAY_CLIENT="jack-play-$PLAYER_PID"
    wait_until "$START_WAIT_S" has_port "$PLAY_CLIENT:out_2" || fail "$1: no player ports"

    # The program's own connection to the (silent) capture ports goes; the music comes in instead.
    local channel
    for channel in 1 2; do
        jack_disconnect "system:capture_$channel" "$APP_CLIENT:in_$channel" > /dev/null 2>&1
        connect "$PLAY_CLIENT:out_$channel" "$APP_CLIENT:in_$channel" || fail "$1: cannot connect the music"
    done
    wait_until 5 capture_disconnected || fail "$1: the capture ports stay connected"
}

quit_app() {
    kill -TERM "$APP_PID" "$PLAYER_PID" 2> /dev/null
    wait_until "$QUIT_WAIT_S" not_running "$APP_PID" || fail "$1: the program did not quit on SIGTERM"
    wait "$APP_PID" 2> /dev/null
    APP_PID=""
    wait_until 5 not_running "$PLAYER_PID" || kill -KILL "$PLAYER_PID" 2> /dev/null
    wait "$PLAYER_PID" 2> /dev/null
}

#------------------------------------------------------------------------------ measuring
# cpu_seconds <stat file>: utime + stime in clock ticks (after the name, which may hold blanks).
cpu_ticks() { sed 's/.*) //' "$1" 2> /dev/null | awk '{print $12 + $13}'; }
load_average() { awk '{print $1}' /proc/loadavg; }
now_ns() { date +%s%N; }

# share <ticks before> <ticks after> <ns before> <ns after>: % of one core.
share() {
    awk -v a="$1" -v b="$2" -v t0="$3" -v t1="$4" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%.1f", 100.0 * (b - a) / hz / ((t1 - t0) / 1e9) }'
}

# The screen as a PNG, read with Xlib's XGetImage through ctypes (no image tools needed).
screenshot() {
    python3 - "$1" <<'PY'
import ctypes, ctypes.util, struct, sys, zlib

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("screenshot: no X display")
width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
if not image:
    sys.exit("screenshot: XGetImage failed")
i = image.contents
if i.bits_per_pixel != 32 or i.byte_order != 0 or i.red_mask != 0xFF0000:
    sys.exit("screenshot: only 32-bit little-endian BGRX pictures are read")
raw = ctypes.string_at(i.data, i.bytes_per_line * height)
rows = []
for y in range(height):
    line = raw[y * i.bytes_per_line: y * i.bytes_per_line + width * 4]
    rgb = bytearray(width * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
    rows.append(b"\0" + bytes(rgb))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
PY
}

# measure_scene <route> <width> <height> <label>
measure_scene() {
    local route="$1" width="$2" height="$3" label="${4//_/ }" name="$1-$2x$3"
    local load_before load_after t0 t1 p0 p1 m0 m1 x0 x1 size rate
    write_state_files "$route" "$width" "$height"
    start_app "$name"
    # The window opens at the size its state file saved, once the window manager has placed it.
    wait_until "$WINDOW_WAIT_S" window_sized "$width x $height" \
        || fail "$name: the window opened at $(window_size), not $width x $height"
    sleep "$SETTLE_SECONDS"
    rate="$(juce_refresh_hz)"

    load_before="$(load_average)"
    t0="$(now_ns)"
    p0="$(cpu_ticks "/proc/$APP_PID/stat")"
    m0="$(cpu_ticks "/proc/$APP_PID/task/$APP_PID/stat")"
    x0="$(cpu_ticks "/proc/$XORG_PID/stat")"
    sleep "$MEASURE_SECONDS"
    p1="$(cpu_ticks "/proc/$APP_PID/stat")"
    m1="$(cpu_ticks "/proc/$APP_PID/task/$APP_PID/stat")"
    x1="$(cpu_ticks "/proc/$XORG_PID/stat")"
    t1="$(now_ns)"
    load_after="$(load_average)"

    is_running "$APP_PID" || fail "$name: the program ended while it was measured"
    is_running "$PLAYER_PID" || fail "$name: the music ended while it was measured"
    # jack_lsp is a JACK client of its own and may time out on a busy machine: a few tries.
    wait_until 5 is_connected "$PLAY_CLIENT:out_1" "$APP_CLIENT:in_1" || fail "$name: the music was disconnected"
    size="$(window_size)"
    if [ -n "${SCREENSHOTS:-}" ]; then
        screenshot "$SCREENSHOTS/$name-${rate}hz.png" || echo "$name: no screenshot" >&2
    fi
    quit_app "$name"

    printf '%-20s %11s  %3s Hz  process %5s %%  message thread %5s %%  X server %5s %%  load %s -> %s\n' \
        "$label" "$size" "$rate" "$(share "$p0" "$p1" "$t0" "$t1")" "$(share "$m0" "$m1" "$t0" "$t1")" \
        "$(share "$x0" "$x1" "$t0" "$t1")" "$load_before" "$load_after"
}

#------------------------------------------------------------------------------
start_display
start_jack_and_music
echo "Tessary 2 on Xorg (dummy, ${DISPLAY_WIDTH} x ${DISPLAY_HEIGHT}, xrandr: $(juce_refresh_hz) Hz) with openbox," \
    "JACK dummy $SAMPLE_RATE_HZ Hz / $BLOCK_FRAMES frames, music in; ${SETTLE_SECONDS} s settling," \
    "${MEASURE_SECONDS} s measured; % of one core; $(nproc) cores${CORES:+, program on cores $CORES}"
for scene in "${SCENES[@]}"; do
    # shellcheck disable=SC2086 # the scene's words are its arguments
    measure_scene $scene
done
