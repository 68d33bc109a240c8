#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs fuzz targets of a MOXTREL_FUZZ build for SECONDS each, from the seeds the
# build made and the regressions kept in fuzz/regressions/TARGET. New inputs
# go to BUILD_DIR/fuzz/work/TARGET/corpus, findings to .../artifacts.
# Extra libFuzzer options may be given in FUZZ_OPTIONS.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]   (default: every target built)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR SECONDS [TARGET...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
shift 2
source=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    if [ -f "$exe" ] && [ -x "$exe" ]; then targets+=("${exe##*/fuzz_}"); fi
  done
fi
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source/tests/lsan.supp:print_suppressions=0}"
# The targets' program folders go there: the length of their path decides
# which long names still fit, so it stays the same on every machine.
export TMPDIR=/tmp

# The text targets get the files' markers; the scan also the names it looks for.
dictionary() {
  case $1 in
    logo | installed_files) ;;
    key_script) cat "$source/fuzz/key_script.dict" ;;
    key_config) cat "$source/fuzz/key_script.dict"; echo '"="' ;;
    pack_scan) cat "$source/fuzz/markers.dict" "$source/fuzz/pack_scan.dict" ;;
    *) cat "$source/fuzz/markers.dict" ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$target"
  [ -x "$exe" ] || { echo "no fuzz target $exe" >&2; exit 2; }
  work="$build/fuzz/work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  corpora=("$work/corpus" "$build/fuzz/seeds/$target")
  [ -d "$source/fuzz/regressions/$target" ] && corpora+=("$source/fuzz/regressions/$target")
  options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$work/artifacts/")
  dictionary "$target" > "$work/dict"
  [ -s "$work/dict" ] && options+=(-dict="$work/dict")
  echo "== fuzz $target for ${seconds}s"
  # shellcheck disable=SC2086
  if ! "$exe" "${options[@]}" ${FUZZ_OPTIONS:-} "${corpora[@]}"; then
    echo "== fuzz $target FOUND A FAULT (input in $work/artifacts)" >&2
    status=1
  fi
done
exit $status
