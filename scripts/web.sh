#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the web page into build-web/ (index.html, moxtrel.js, moxtrel.wasm,
# moxtrel.data and what loads them), serve it from any static web server.
# Installs what it needs first, as scripts/deps.sh does: Debian's emscripten
# and, for the zip library and the browser test, npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${MOXTREL_JOBS:-$(nproc)}
scripts/deps.sh web
# The libraries and npm packages are kept between builds, outside the tree,
# so that a fresh clone on the same machine builds at once.
cache=${MOXTREL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moxtrel-web}
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
libs=$(MOXTREL_JOBS=$jobs scripts/web_libs.sh "$cache/libs" | tail -n1)

node_folder=$cache/node
if ! cmp -s platform/web/package-lock.json "$node_folder/package-lock.json"; then
  mkdir -p "$node_folder"
  cp platform/web/package.json platform/web/package-lock.json "$node_folder/"
  (cd "$node_folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# The artwork, sound and icon makers run here, so they are built for this machine.
cmake -S . -B build-web-tools -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web-tools -j"$jobs" --target make_art make_sounds icons >/dev/null

emcmake cmake -S . -B build-web-cmake -DCMAKE_BUILD_TYPE=Release -DMOXTREL_WERROR=ON \
  -DMOXTREL_HOST_TOOLS="$root/build-web-tools" -DMOXTREL_WEB_LIBS="$libs" \
  -DMOXTREL_PAGE_DIR="$root/build-web" -DMOXTREL_JSZIP="$node_folder/node_modules/jszip/dist/jszip.min.js" >/dev/null
cmake --build build-web-cmake -j"$jobs"
# The browser test and the page's benchmark find the npm packages here.
ln -sfn "$node_folder/node_modules" build-web-cmake/node_modules
echo "web: the page is in build-web/ (serve it, for example: python3 -m http.server -d build-web)"
