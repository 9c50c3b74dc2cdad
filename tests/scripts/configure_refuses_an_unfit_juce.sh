#!/usr/bin/env bash
# Configuring against a JUCE the code was not written for stops with a message that says why: a JUCE
# older than the one required, and one that no longer lists its modules where the build looks for
# the module sources it keeps out of our warnings. Each case is a JUCE package folder of its own
# that JUCE_DIR points at.
#
#   configure_refuses_an_unfit_juce.sh <source folder> <folder of the installed JUCEConfig.cmake>
set -euo pipefail

SOURCE="${1:?source folder}"
JUCE="${2:?folder of JUCEConfig.cmake}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-configure-juce.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# An old JUCE: a package that reports 6.1.6 and defines nothing.
mkdir -p "$WORK/old"
: > "$WORK/old/JUCEConfig.cmake"
printf 'set(PACKAGE_VERSION 6.1.6)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' > "$WORK/old/JUCEConfigVersion.cmake"

# The installed JUCE with its list of modules emptied.
mkdir -p "$WORK/unlisted"
printf 'include("%s/JUCEConfig.cmake")\nset_property(GLOBAL PROPERTY _juce_module_names)\n' "$JUCE" \
    > "$WORK/unlisted/JUCEConfig.cmake"
cp "$JUCE/JUCEConfigVersion.cmake" "$WORK/unlisted/"

# case | text the failed configure prints
cases=(
    "old|needs JUCE 7.0.5 or later; found JUCE \"6.1.6\""
    "unlisted|names no module sources in the global property _juce_module_names"
)
for entry in "${cases[@]}"; do
    name="${entry%%|*}"
    expected="${entry#*|}"
    if cmake -S "$SOURCE" -B "$WORK/build-$name" -G Ninja -DJUCE_DIR="$WORK/$name" > "$WORK/out" 2>&1; then
        cat "$WORK/out"
        echo "FAILED: configure passed against the $name JUCE"
        exit 1
    fi
    # CMake wraps its messages: compare with the lines joined.
    if ! tr -s ' \n' ' ' < "$WORK/out" | grep -qF "$expected"; then
        cat "$WORK/out"
        echo "FAILED: configure against the $name JUCE does not say: $expected"
        exit 1
    fi
done
echo "configure refuses an unfit JUCE: passed"
