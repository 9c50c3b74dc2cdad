#!/usr/bin/env bash
# scripts/test.sh builds with HOME at an empty folder and fails when the build leaves anything
# there; ccache keeps the real cache, and the tests run with the caller's HOME. Under CI (CI set)
# it builds with warnings as errors, elsewhere without; the pixel module's tests are built and run a
# second time with the vector loops off. Runs the script with stand-ins for cmake,
# dpkg-query, clang-format and xvfb-run (nothing is configured, built, formatted or tested): with a
# clean build outside and under CI, and with a build that writes into its home.
#
#   test_builds_in_an_empty_home.sh <source folder>
set -euo pipefail

SOURCE="${1:?source folder}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-test-script.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/bin"
cat > "$WORK/bin/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = "-S" ]; then
    echo "configure $*" >> "$CALLS"
fi
if [ "$1" = "--build" ]; then
    echo "build HOME=$HOME CCACHE_DIR=${CCACHE_DIR:-}" >> "$CALLS"
    [ -z "${LEAK:-}" ] || { mkdir -p "$HOME/.cache/leak" && touch "$HOME/.cache/leak/$LEAK"; }
fi
STUB
cat > "$WORK/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
cat > "$WORK/bin/xvfb-run" <<'STUB'
#!/usr/bin/env bash
echo "tests HOME=$HOME" >> "$CALLS"
STUB
chmod +x "$WORK/bin/cmake" "$WORK/bin/dpkg-query" "$WORK/bin/xvfb-run"
if [ "$(id -u)" -ne 0 ]; then
    printf '#!/usr/bin/env bash\n"$@"\n' > "$WORK/bin/sudo" && chmod +x "$WORK/bin/sudo"
fi

export CALLS="$WORK/calls"
# run_test_script <file the build leaves in its home, or nothing> <CI's value, or nothing>
run_test_script() {
    : > "$CALLS"
    PATH="$WORK/bin:$PATH" CLANG_FORMAT=true BUILD_DIR="$WORK/build" LEAK="$1" CI="$2" \
        bash "$SOURCE/scripts/test.sh" > "$WORK/out" 2>&1
}
fail() { cat "$WORK/out" "$CALLS"; echo "FAILED: $*"; exit 1; }

# A clean build: the build's home is another, empty folder that is gone afterwards.
run_test_script "" "" || fail "test.sh failed on a build that leaves its home empty"
build_home="$(sed -n 's/^build HOME=\([^ ]*\) .*/\1/p' "$CALLS")"
[ -n "$build_home" ] && [ "$build_home" != "$HOME" ] || fail "the build ran with HOME=$build_home"
[ ! -e "$build_home" ] || fail "the build's home $build_home was left behind"
grep -qxF "tests HOME=$HOME" "$CALLS" || fail "the tests did not run with the caller's home"
if command -v ccache > /dev/null 2>&1; then
    grep -qF "CCACHE_DIR=$(ccache --get-config cache_dir)" "$CALLS" || fail "the build lost the compiler cache"
fi
grep -q "^configure .* -DTESSARY_WARNINGS_AS_ERRORS=OFF" "$CALLS" || fail "outside CI, warnings were not left warnings"
# The pixel module's tests are built and run once more with the vector loops off.
grep -q "^configure .* -DTESSARY_VECTOR_LOOPS=OFF" "$CALLS" || fail "no configuration with the vector loops off"
[ "$(grep -c "^tests HOME=" "$CALLS")" -eq 2 ] || fail "the tests with the vector loops off did not run"

# Under CI a warning fails the build.
run_test_script "" "true" || fail "test.sh failed under CI"
grep -q "^configure .* -DTESSARY_WARNINGS_AS_ERRORS=ON" "$CALLS" || fail "under CI, warnings were not errors"

# A build that writes into its home fails, naming what it wrote, and no test runs.
if run_test_script "written-by-the-build" ""; then
    fail "test.sh passed although the build wrote into its home"
fi
grep -qF ".cache/leak/written-by-the-build" "$WORK/out" || fail "the message does not name the file"
! grep -q "^tests" "$CALLS" || fail "the tests ran after the build wrote into its home"
echo "test.sh builds in an empty home: passed"
