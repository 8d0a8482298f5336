#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes what the program reads from outside: PDF documents as a worker opens and converts
# them, the worker channel's lines and text from either side, and the user-editable
# configuration and settings files (tests/fuzz/FuzzTargets.h).
#
#   scripts/fuzz.sh [SECONDS [FOLDER [JOBS]]]
#
# Builds the fuzz programs in FOLDER (default build-asan, configured as scripts/asan.sh
# configures it when it is not yet), makes their seed inputs afresh, passes the inputs kept
# in tests/fuzz/regressions/ through each, then fuzzes each target for SECONDS (default
# 180) from a fixed random seed, in one process, or in JOBS processes at once. The corpus
# each run finds is kept in FOLDER/fuzz/corpus/ for the next run. Prints per target the
# inputs run, the coverage (cov: edges, ft: features) and the corpus; fails with the path
# of the input when a target finds a crash, a leak, undefined behaviour, a time-out or
# memory beyond the bound.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
folder=${2:-build-asan}
jobs=${3:-1}
root=$(pwd)
targets=(document protocol config)

if [ ! -f "$folder/build.ninja" ]; then
    scripts/setup.sh
    CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DVORLIX_ASAN=ON -DVORLIX_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if ! grep -q '^VORLIX_FUZZ:BOOL=ON' "$folder/CMakeCache.txt"; then
    echo "fuzz.sh: $folder is not configured with -DVORLIX_FUZZ=ON (see scripts/asan.sh)" >&2
    exit 2
fi
cmake --build "$folder" -j"$(nproc)" --target vorlix-fuzz-seeds "${targets[@]/#/vorlix-fuzz-}"

work=$(cd "$folder" && pwd)/fuzz
# The targets write their scratch files for every input: into memory where there is a
# place for it.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base=$work
scratch=$(mktemp -d "$scratch_base/vorlix-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# The sanitizer options and leak suppressions of the tests (cmake/Sanitizers.cmake).
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0

rm -rf "$work/seeds"
ASAN_OPTIONS=detect_leaks=0 "$work/vorlix-fuzz-seeds" "$work/seeds" >"$work/seeds.log" 2>&1 || {
    cat "$work/seeds.log" >&2
    echo "fuzz.sh: the seed inputs could not be made" >&2
    exit 1
}

# Per target: the longest input, the time one input may take in seconds, and the memory
# bound in MB. A document is bounded by its first pages; the largest seed is about 1.5 MB.
options() {
    case $1 in
    document) echo "-max_len=2097152 -timeout=30 -rss_limit_mb=3072" ;;
    protocol) echo "-max_len=262144 -timeout=10 -rss_limit_mb=2048" ;;
    config) echo "-max_len=16384 -timeout=10 -rss_limit_mb=2048" ;;
    esac
}

status=0
summary=()
for target in "${targets[@]}"; do
    program=$work/vorlix-fuzz-$target
    corpus=$work/corpus/$target
    findings=$work/findings/$target
    log=$work/$target.log
    regressions=$root/tests/fuzz/regressions/$target
    mkdir -p "$corpus" "$findings"
    # shellcheck disable=SC2046
    set -- $(options "$target") -artifact_prefix="$findings/" -print_final_stats=1
    # Words of the input's format, where the target has a list of them.
    [ -f "$root/tests/fuzz/$target.dict" ] && set -- "$@" -dict="$root/tests/fuzz/$target.dict"

    # The inputs kept from earlier findings first, one by one.
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        if ! "$program" "$@" "$regressions"/* >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "fuzz.sh: $target: a kept input of $regressions fails again (log: $log)" >&2
            status=1
            summary+=("$target: a kept input fails again")
            continue
        fi
    fi

    echo "fuzz.sh: $target for $seconds seconds"
    started=$(date +%s)
    extra=()
    [ "$jobs" -gt 1 ] && extra=(-fork="$jobs")
    sources=("$work/seeds/$target")
    [ -d "$regressions" ] && sources+=("$regressions")
    result=0
    "$program" "$@" -seed=1 -max_total_time="$seconds" "${extra[@]}" "$corpus" "${sources[@]}" \
        >"$log" 2>&1 || result=$?
    elapsed=$(($(date +%s) - started))

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")
    inputs=$(find "$corpus" -type f | wc -l)
    size=$(du -sh "$corpus" | cut -f1)
    line="$target: ${runs:-?} inputs run in ${elapsed}s, cov ${cov:-?}, ft ${ft:-?}, corpus $inputs inputs ($size)"
    if [ "$result" -ne 0 ]; then
        found=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        tail -n 60 "$log" >&2
        echo "fuzz.sh: $target found a fault: ${found:-see $log}" >&2
        line="$line; FAULT: ${found:-see $log}"
        status=1
    fi
    echo "$line"
    summary+=("$line")
done

echo
printf '%s\n' "${summary[@]}"
exit $status
