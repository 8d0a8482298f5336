#!/usr/bin/env bash
# Installs what is missing, builds, runs every test with ctest (each test case a process of
# its own, as many at once as there are cores), then checks the layout of the C++ sources.
# Fails when either fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
status=0
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 900) || status=1
scripts/check-format.sh || status=1
exit $status
