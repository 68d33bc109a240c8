#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Moxtrel and runs every test: once as shipped (warnings as errors),
# once with AddressSanitizer and UndefinedBehaviorSanitizer; then builds the
# web page and tests it in a browser; then runs the fuzz targets briefly in a
# clang build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# Every stage runs even when one before it fails, so one run shows every failure.
status=0
for build in build-test:OFF build-sanitize:ON; do
  dir=${build%%:*}
  sanitize=${build##*:}
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTREL_WERROR=ON -DMOXTREL_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "== tests in $dir"
  (cd "$dir" && ctest -j"$jobs" --output-on-failure) || status=1
done
# The web page, built with emscripten, in headless chromium on a local server.
echo "== the page in a browser"
if scripts/web.sh; then
  MOXTREL_PAGE=$PWD/build-web MOXTREL_NATIVE=$PWD/build-test MOXTREL_NODE_MODULES=$PWD/build-web-cmake/node_modules \
    node --test tests/web/page_test.mjs || status=1
else
  status=1
fi
# A third build with clang runs every fuzz target for a few seconds.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTREL_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DMOXTREL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
echo "== fuzz targets in build-fuzz"
(cd build-fuzz && ctest -j"$jobs" --output-on-failure) || status=1
exit $status
