#!/usr/bin/env bash
# Builds Moxtrel and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target installable
exec build/moxtrel "$@"
