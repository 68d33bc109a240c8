#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Moxtrel and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The tests need GoogleTest, which only scripts/deps.sh test installs.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target installable
exec build/moxtrel "$@"
