#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: configures build-package/ (or the folder given) as a Release
# build with the engine built here and without the tests, builds it, runs cpack -G DEB
# there and prints the path of the .deb.
#
#   VORLIX_SUPPORT_MAIL_ADDRESS=someone@example.org scripts/package.sh [FOLDER]
#
# The package's Maintainer is the project's mailbox, VORLIX_SUPPORT_MAIL_ADDRESS, the one
# the program's Support Email command writes to. Without it the package is not built: a
# package names who answers for it, and the folder's cache may hold the address of a
# package made only to be checked (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-package}
if [ -z "${VORLIX_SUPPORT_MAIL_ADDRESS:-}" ]; then
    echo "package.sh: set VORLIX_SUPPORT_MAIL_ADDRESS to the project's mailbox, the package's Maintainer" >&2
    exit 2
fi
if ! [[ $VORLIX_SUPPORT_MAIL_ADDRESS =~ ^[^@[:space:]\<\>\"]+@[^@[:space:]\<\>\"]+$ ]]; then
    echo "package.sh: '$VORLIX_SUPPORT_MAIL_ADDRESS' is not a mail address" >&2
    exit 2
fi
# The prefix of the package, so that the private folder is Debian's multiarch one
# (/usr/lib/<triplet>/vorlix-pdf-to-text).
args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVORLIX_SYSTEM_POPPLER=OFF -DVORLIX_BUILD_TESTS=OFF
      "-DVORLIX_SUPPORT_MAIL_ADDRESS=$VORLIX_SUPPORT_MAIL_ADDRESS")
# Configured every time (a second), so that the folder is always as above; the build then
# remakes only what a changed setting touches (another mailbox: the window's own files).
cmake -S . -B "$folder" -G Ninja "${args[@]}" >&2
cmake --build "$folder" -j"$(nproc)" >&2
rm -f "$folder"/*.deb
(cd "$folder" && cpack -G DEB >&2)
realpath "$folder"/*.deb
