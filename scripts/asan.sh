#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on)
# in build-asan/, or the folder given, and runs every test there. Any finding ends the
# program where it happens, and so fails its test. It links the system's PDF engine, which
# the sanitizers do not check either way: so the packagers' build passes the same tests.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-asan}
scripts/setup.sh
[ -f "$folder/build.ninja" ] ||
    cmake -S . -B "$folder" -G Ninja -DVORLIX_ASAN=ON -DVORLIX_SYSTEM_POPPLER=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$folder" -j"$(nproc)"
cd "$folder"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 1800
