#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libpoppler-private-dev
          poppler-data libgtest-dev qpdf poppler-utils fonts-dejavu-core
          libqt6svg6 xvfb xauth openbox xdotool x11-utils x11-apps xclip clang-format
          libtesseract-dev tesseract-ocr-eng tesseract-ocr-osd zlib1g-dev fonts-urw-base35
          clang libclang-rt-14-dev llvm
          patch libfreetype-dev libfontconfig-dev libjpeg-dev libopenjp2-7-dev liblcms2-dev libpng-dev
          lintian appstream file
          man-db groff-base zsh fish parallel python3-jsonschema)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
