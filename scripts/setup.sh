#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tessary 2 needs.
# Safe to run again: apt-get skips what is already there.
#
#   bash scripts/setup.sh [group...]
#
# Optional groups, installed only when named (CI names none):
#   measure   an X server that reports a refresh rate (Xorg with the dummy video driver) and xrandr,
#             for scripts/measure_running_editor.sh
set -euo pipefail

PACKAGES=(
    # toolchain
    build-essential g++ clang clang-format cmake ninja-build ccache pkg-config git
    # JUCE and the libraries its modules link on Linux (juce-modules-source brings its own curl)
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    mesa-common-dev libgl-dev
    # the manual viewer's web view (JUCE loads WebKitGTK at run time through these names)
    libwebkit2gtk-4.0-dev libgtk-3-dev
    # codecs that Debian strips from JUCE's sources
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev googletest libbenchmark-dev libebur128-dev
    xvfb xauth x11-utils fonts-dejavu-core
    # the product's typeface: Noto Sans is embedded at build time, Noto Sans CJK JP found at run time
    fonts-noto-core fonts-noto-cjk
    # the standalone end-to-end test: a JACK server with its dummy back-end, player and recorder,
    # and a window manager for the program's window on the test's own X display
    jackd2 jack-tools openbox
)

for group in "$@"; do
    case "$group" in
        measure) PACKAGES+=(xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils) ;;
        *)
            echo "setup: unknown group \"$group\" (known: measure)" >&2
            exit 2
            ;;
    esac
done

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "setup: run as root or install sudo" >&2
    exit 1
fi

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${SUDO[@]}" apt-get update -qq
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "setup: all packages present"
fi
