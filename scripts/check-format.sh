#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked C++ source and header is laid out as .clang-format says and
# fails when one is not; `clang-format -i FILE` lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup.sh installs it)" >&2; exit 2; }
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r -d '' f; do
        [ -f "$f" ] && files+=("$f")
    done < <(git ls-files -z -- '*.cpp' '*.h')
else
    # A source tree without git: the same folders the repository tracks.
    while IFS= read -r -d '' f; do files+=("$f"); done \
        < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 2; }
if report=$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run -Werror 2>&1); then
    echo "Format check: ${#files[@]} files laid out as .clang-format says"
    exit 0
fi
echo "$report" | head -n 60 >&2
echo "Format check failed; these files are not laid out as .clang-format says (clang-format -i FILE):" >&2
echo "$report" | sed -n 's/^\([^: ][^:]*\):[0-9]*:[0-9]*: error: .*clang-format-violations.*/  \1/p' | sort -u >&2
exit 1
