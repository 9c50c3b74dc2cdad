#!/usr/bin/env bash
# scripts/run.sh must build the standalone application alone, not the tests, benchmarks and host
# programs, and then start it with its arguments. Runs the script with stand-ins for cmake and
# dpkg-query on the PATH (nothing is configured, built or installed) and a stand-in program.
#
#   run_builds_only_the_application.sh <source folder>
set -euo pipefail

SOURCE="${1:?source folder}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tessary-run-script.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/bin"
cat > "$WORK/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
STUB
cat > "$WORK/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
APP="$WORK/build/source/Tessary2_artefacts/Release/Standalone/Tessary 2"
mkdir -p "$(dirname "$APP")"
cat > "$APP" <<'STUB'
#!/usr/bin/env bash
echo "started $*" >> "$CALLS"
STUB
chmod +x "$WORK/bin/cmake" "$WORK/bin/dpkg-query" "$APP"

export CALLS="$WORK/calls"
if [ "$(id -u)" -ne 0 ]; then
    # setup.sh only needs sudo when a package is missing, and the stand-in says none is.
    printf '#!/usr/bin/env bash\n"$@"\n' > "$WORK/bin/sudo" && chmod +x "$WORK/bin/sudo"
fi

PATH="$WORK/bin:$PATH" BUILD_DIR="$WORK/build" bash "$SOURCE/scripts/run.sh" --an-argument > "$WORK/out" 2>&1 \
    || { cat "$WORK/out"; echo "FAILED: run.sh failed"; exit 1; }

cat "$CALLS"
builds="$(grep -c -- '--build' "$CALLS" || true)"
[ "$builds" -eq 1 ] || { echo "FAILED: expected one build step, found $builds"; exit 1; }
grep -- '--build' "$CALLS" | grep -q -- '--target Tessary2_Standalone$' \
    || { echo "FAILED: the build step does not name the standalone target alone"; exit 1; }
tail -n 1 "$CALLS" | grep -qx 'started --an-argument' \
    || { echo "FAILED: the program was not started with the arguments"; exit 1; }
echo "run.sh builds only the application: passed"
