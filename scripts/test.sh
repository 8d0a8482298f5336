#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, runs every test with ctest (each test case a process of
# its own, as many at once as there are cores), then checks the layout of the C++ sources,
# then makes the Debian package (scripts/package.sh, in build-package/) and checks it with
# lintian and appstreamcli. Fails when any of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
status=0
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 900) || status=1
scripts/check-format.sh || status=1

# The package as it ships, but for its mailbox: without VORLIX_SUPPORT_MAIL_ADDRESS it names
# one that reaches nobody, a package to check and not to hand out.
address=${VORLIX_SUPPORT_MAIL_ADDRESS:-package-check@vorlix.invalid}
if deb=$(VORLIX_SUPPORT_MAIL_ADDRESS=$address scripts/package.sh); then
    echo "Checking $deb"
    # Errors and warnings fail; the informational tags and those packaging/lintian-overrides
    # explains do not.
    lintian --fail-on error,warning "$deb" || status=1
    # The installed tree's software-centre entry with its desktop entry and icon.
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    appstreamcli validate-tree --pedantic --strict --no-net "$tree" || status=1
    rm -rf "$tree"
else
    echo "The package could not be made" >&2
    status=1
fi
exit $status
