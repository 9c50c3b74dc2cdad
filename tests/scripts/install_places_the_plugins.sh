#!/usr/bin/env bash
# `cmake --install` must put the VST3 bundle in lib/vst3, the LV2 bundle in lib/lv2 and the
# application in bin under the prefix it is given: the folders under /usr/local where hosts look.
# Installs the built tree into a scratch prefix.
#
#   install_places_the_plugins.sh <build folder>
set -euo pipefail

BUILD="${1:?build folder}"
PREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tessary-install.XXXXXX")"
trap 'rm -rf "$PREFIX"' EXIT

cmake --install "$BUILD" --prefix "$PREFIX" > "$PREFIX.log" 2>&1 || { cat "$PREFIX.log"; rm -f "$PREFIX.log"; exit 1; }
rm -f "$PREFIX.log"

status=0
for path in "lib/vst3/Tessary 2.vst3/Contents/x86_64-linux/Tessary 2.so" \
            "lib/lv2/Tessary 2.lv2/manifest.ttl" "lib/lv2/Tessary 2.lv2/dsp.ttl" "lib/lv2/Tessary 2.lv2/libTessary 2.so" \
            "bin/Tessary 2"; do
    if [ ! -e "$PREFIX/$path" ]; then
        echo "FAILED: $path was not installed"
        status=1
    fi
done
[ -x "$PREFIX/bin/Tessary 2" ] || { echo "FAILED: the application is not executable"; status=1; }
exit "$status"
