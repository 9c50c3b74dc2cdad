#!/usr/bin/env bash
# Formats our C++ sources with the repository's .clang-format (clang-format 14, as Debian 12 ships it).
#   bash scripts/format.sh           rewrite every file that does not match
#   bash scripts/format.sh --check   change nothing; list the files that do not match and fail
# Data tables opt out with a "// clang-format off" line.
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <( (git ls-files --cached --others --exclude-standard -- source tests bench fuzz tools \
    | grep -E '\.(cpp|h)$') | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)

if [ "${1:-}" = "--check" ]; then
    bad=()
    for f in "${files[@]}"; do
        if ! "$CLANG_FORMAT" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
            bad+=("$f")
        fi
    done
    if [ "${#bad[@]}" -gt 0 ]; then
        echo "format: these files do not match .clang-format (run bash scripts/format.sh):" >&2
        printf '    %s\n' "${bad[@]}" >&2
        exit 1
    fi
    echo "format: ${#files[@]} files match .clang-format"
else
    "$CLANG_FORMAT" --style=file -i "${files[@]}"
fi
