#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building (and, with "test", testing;
# with "web", building the web page) needs.
# As root it runs apt-get; otherwise it prints the exact line and stops.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libxmp-dev libpng-dev libstb-dev libx11-dev)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps openbox
    desktop-file-utils appstream man-db groff-base python3 clang libclang-rt-14-dev llvm
    reuse dpkg-dev debhelper lintian time)
fi
if [ "${1:-}" = web ]; then
  # The page: Debian's emscripten (its acorn is node-acorn), npm for the zip
  # library and the browser test's DevTools client, chromium for that test.
  packages+=(emscripten node-acorn binaryen dpkg-dev chromium python3)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
