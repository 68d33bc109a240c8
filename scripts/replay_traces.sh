#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Replays every shipped level's key script headless and writes its trace and
# final state into OUT, one pair per level. Two such folders from before and
# after a change that must not alter behaviour should be identical (diff -r).
# Usage: scripts/replay_traces.sh BUILD_DIR OUT
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for pack_dir in "$source"/data/levs/*/; do
  pack=$(basename "$pack_dir")
  slot=0
  for level in "$pack_dir"*.lev; do
    [ -e "$level" ] || continue
    slot=$((slot + 1))
    name=$(basename "$level" .lev)
    script="$source/tests/level_scripts/$pack/$name.keys"
    [ -f "$script" ] || continue
    rm -rf "$work/root"
    mkdir -p "$work/root"
    cp -r "$build/levs" "$build/audio" "$work/root/"
    echo "$slot" > "$work/root/levs/$pack/inc.val"
    "$build/moxtrel" --headless --root "$work/root" --keys "$script" \
      --trace "$out/$pack - $name.trace" --state "$work/state"
    # The state names the temporary folder: write it as ROOT so runs compare.
    sed "s|${work//\//\\\\\\\\}|ROOT|g" "$work/state" > "$out/$pack - $name.state"
  done
done
