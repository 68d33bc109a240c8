#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Game code sees only the platform headers: a game source builds as it is,
# and fails to build, for want of the header, once it includes SDL's.
# Usage: platform_wall_test.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
if ! output=$("$cmake" --build "$build" --target sdl_probe_control 2>&1); then
  echo "FAIL: the game source does not build even without SDL's header:"
  echo "$output"
  exit 1
fi
if output=$("$cmake" --build "$build" --target sdl_probe 2>&1); then
  echo "FAIL: a game source that includes <SDL.h> builds"
  exit 1
fi
if ! grep -Eq "SDL\.h.*(No such file|not found)" <<<"$output"; then
  echo "FAIL: the probe failed, but not for want of SDL.h:"
  echo "$output"
  exit 1
fi
echo "platform wall holds"
