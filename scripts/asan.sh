#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer (leak
# checking on) in build-asan/, or the folder given, and runs every test there. The PDF
# engine built here with our patches, the one we ship, is instrumented the same way, so the
# sanitizers check it too; the build also records coverage for the fuzz targets
# (scripts/fuzz.sh builds and runs them in the same folder). Any finding ends the program
# where it happens, and so fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-asan}
scripts/setup.sh
# A folder configured another way (another compiler, the system's engine) is made afresh:
# its compiler cannot change in place.
if [ -f "$folder/CMakeCache.txt" ] && ! grep -q '^VORLIX_FUZZ:BOOL=ON' "$folder/CMakeCache.txt"; then
    echo "Reconfiguring $folder for the clang sanitizer build"
    rm -rf "$folder"
fi
[ -f "$folder/build.ninja" ] ||
    CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DVORLIX_ASAN=ON -DVORLIX_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$folder" -j"$(nproc)"
cd "$folder"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 1800
