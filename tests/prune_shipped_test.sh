#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A level renumbered and a pack renamed in data/ leave no old copy in the build
# folder at the next build, while what the player made there stays: a level
# saved in the editor, progress, and whatever a link in the build folder leads to.
set -u
cmake=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
build() {
  "$cmake" -DSOURCE="$work/data" -DBUILD="$work/build" -DMANIFEST="$work/build/shipped_files.txt" -P "$script" ||
    fail "the pruning step failed"
  cp -r "$work/data/." "$work/build"
}

mkdir -p "$work/data/levs/Old Pack" "$work/data/levs/Kept" "$work/data/levs/MyLevels" "$work/build" "$work/outside"
echo a > "$work/data/levs/Kept/01 First.lev"
echo b > "$work/data/levs/Kept/02 Second.lev"
echo c > "$work/data/levs/Old Pack/01 Only.lev"
build
echo saved > "$work/build/levs/MyLevels/Mine.lev"
echo 2 > "$work/build/levs/Kept/inc.val"

# Renumbered, renamed, and a shipped file the build folder now has as a link to a file outside.
mv "$work/data/levs/Kept/02 Second.lev" "$work/data/levs/Kept/03 Second.lev"
mv "$work/data/levs/Old Pack" "$work/data/levs/New Pack"
echo victim > "$work/outside/file"
rm "$work/build/levs/Kept/01 First.lev"
rm "$work/data/levs/Kept/01 First.lev"
ln -s "$work/outside/file" "$work/build/levs/Kept/01 First.lev"
mkdir -p "$work/data/levs/Linked" "$work/outside/pack"
echo d > "$work/data/levs/Linked/01 Gone.lev"
build
echo victim > "$work/outside/pack/01 Gone.lev"
rm -r "$work/build/levs/Linked" "$work/data/levs/Linked"
ln -s "$work/outside/pack" "$work/build/levs/Linked"
build

[ ! -e "$work/build/levs/Kept/02 Second.lev" ] || fail "the renumbered level's old copy is still there"
[ -f "$work/build/levs/Kept/03 Second.lev" ] || fail "the renumbered level is missing"
[ ! -e "$work/build/levs/Old Pack" ] || fail "the renamed pack's old folder is still there"
[ -f "$work/build/levs/New Pack/01 Only.lev" ] || fail "the renamed pack is missing"
[ "$(cat "$work/build/levs/MyLevels/Mine.lev")" = saved ] || fail "a level saved in the editor was lost"
[ "$(cat "$work/build/levs/Kept/inc.val")" = 2 ] || fail "progress was lost"
[ -L "$work/build/levs/Kept/01 First.lev" ] || fail "a link in the build folder was touched"
[ "$(cat "$work/outside/file")" = victim ] || fail "the file a link names was touched"
[ "$(cat "$work/outside/pack/01 Gone.lev")" = victim ] || fail "a file in a linked folder was touched"
echo "pass"
