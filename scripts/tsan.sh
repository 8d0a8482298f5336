#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tests with ThreadSanitizer in build-tsan/ and runs those with worker threads
# (conversion runs, progress dialog, busy indicator), with the system's PDF engine, whose
# shared library its suppressions name.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build-tsan/build.ninja ] || cmake -S . -B build-tsan -G Ninja -DVORLIX_TSAN=ON -DVORLIX_SYSTEM_POPPLER=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tsan -j"$(nproc)" --target test_convert test_ui test_controls
cd build-tsan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -L '^test_(convert|ui|controls)$' --timeout 1800
