#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A start on a data folder that is full, then read-only: every pack is listed
# and the first level plays to its end from the index kept in memory, the
# player is told once that no progress will be kept, and nothing on the disk
# is lost or cut short. As root (whom a read-only mode does not stop) the
# folder is a small file system of its own, in a mount namespace of this test.
set -u
bin=$1
source_dir=$2
if [ "$(id -u)" -eq 0 ] && [ -z "${MOXTREL_OWN_MOUNTS:-}" ]; then
  MOXTREL_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work"/*.err 2>/dev/null; exit 1; }

mkdir -p "$work/disk"
if [ "$(id -u)" -eq 0 ]; then
  mount -t tmpfs -o size=4m tmpfs "$work/disk" || { echo "cannot mount a file system of the test's own: skipped"; exit 77; }
fi
root=$work/disk/root
mkdir -p "$root"
cp -r "$(dirname "$bin")/levs" "$(dirname "$bin")/audio" "$root/"
rm -f "$root"/levs/*/inc.val
script="$source_dir/tests/level_scripts/MOX First Steps/01 First Steps.keys"

# A start with room, through the first level: the index and progress files as a player's disk holds them.
"$bin" --headless --root "$root" --keys "$script" --trace "$work/roomy.trace" 2>"$work/roomy.err" \
  || fail "the start with room failed"
[ -s "$root/levs/MOX First Steps/inc.val" ] || fail "the start with room wrote no progress"
packs=$(grep -o '"PackCount":[0-9]*' "$work/roomy.trace" | tail -n1)
( cd "$root" && find . -type f ! -name debuglog.txt -exec sha256sum {} + | sort -k2 ) >"$work/before"

check_start() {  # NAME: plays the level on the disk as it is now
  "$bin" --headless --root "$root" --keys "$script" --trace "$work/$1.trace" 2>"$work/$1.err"
  local code=$?
  [ $code -eq 0 ] || fail "$1: the run ended with $code"
  [ "$(grep -o '"PackCount":[0-9]*' "$work/$1.trace" | tail -n1)" = "$packs" ] || fail "$1: not every pack is listed"
  grep -q '"GameMode":7,' "$work/$1.trace" || fail "$1: the first level was not completed"
  [ "$(grep -c 'no progress will be kept' "$work/$1.trace")" -eq 1 ] || fail "$1: not told once that no progress is kept"
  [ "$(grep -c 'no progress will be kept' "$work/$1.err")" -eq 1 ] || fail "$1: stderr does not say it once"
  ( cd "$root" && find . -type f ! -name debuglog.txt ! -name filler -exec sha256sum {} + | sort -k2 ) >"$work/after"
  diff "$work/before" "$work/after" >/dev/null || fail "$1: files changed: $(diff "$work/before" "$work/after")"
  [ -z "$(find "$root" -name '*.tmp')" ] || fail "$1: a temporary file is left"
}

# Full: a filler takes every byte left (as root; else the disk stays as it is and only the read-only case runs).
if [ "$(id -u)" -eq 0 ]; then
  dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null
  dd if=/dev/zero of="$work/disk/filler2" bs=1 2>/dev/null
  check_start full
  rm -f "$work/disk/filler" "$work/disk/filler2"
  mount -o remount,ro "$work/disk" || fail "cannot make the test's disk read-only"
else
  chmod -R a-w "$root"
fi
check_start read-only
echo "full disk test passed"
