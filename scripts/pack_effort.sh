#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the solver, with its default options, over every shipped level (or the
# packs named), a few levels at a time, and prints two Markdown tables: each
# level's size, idea (from the README), outcome, passes, states kept, seconds and
# peak resident memory; and each pack's effort, the median of its levels' states,
# beside the mean of its solutions' passes. A level the solver does not prove
# counts as more effort than any proven one, so --states N, a bound on each
# search, leaves the medians true while N is above them. With --least R it
# fails (exit status 1) when a pack's effort is below R times the effort of
# the pack before it.
# Usage: scripts/pack_effort.sh [--build DIR] [--jobs N] [--states N] [--least R] [PACK...]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$source/build
jobs=4
bound=""
least=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --states) bound=$2; shift 2 ;;
    --least) least=$2; shift 2 ;;
    --help) sed -n '6,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "pack_effort: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ -x "$build/solve" ] || { echo "pack_effort: no solver at $build/solve: build it first" >&2; exit 1; }
packs=("$@")
if [ ${#packs[@]} -eq 0 ]; then
  for dir in "$source"/data/levs/*/; do
    ls "$dir"*.lev >/dev/null 2>&1 && packs+=("$(basename "$dir")")
  done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One level, as one tab-separated line: pack, level, outcome, passes, states,
# seconds, peak KB, size, and the idea its README row gives it.
measure() {
  local level=$1 work=$2
  local pack name report
  pack=$(basename "$(dirname "$level")")
  name=$(basename "$level" .lev)
  report=$(mktemp "$work/report.XXXXXX")
  /usr/bin/time -f 'time %e %M' -o "$report.time" "$SOLVE" "$level" ${BOUND:+--states "$BOUND"} --out /dev/null 2>"$report" || true
  local outcome passes states
  outcome=$(sed -n 's/^.*\.lev: //p' "$report" | head -n 1)
  passes=$(sed -n 's/^.*solved in \([0-9]*\) passes.*/\1/p' "$report" | head -n 1)
  states=$(sed -n 's/^.*(\([0-9]*\) states).*/\1/p' "$report" | head -n 1)
  case $outcome in
    "solved"*"not necessarily"*) outcome="proven" ;;
    "solved"*) outcome="proven, the shortest" ;;
    "") outcome="not proven: no outcome" ;;
    *) outcome="not proven: $outcome" ;;
  esac
  # The last line: a failing solver's exit status comes before it.
  read -r _ seconds kilobytes < <(tail -n 1 "$report.time")
  local size idea
  size="$(sed -n 5p "$level") x $(sed -n 6p "$level")"
  idea=$(awk -F ' [|] ' -v heading="#### $pack" -v row="| $name" '
    /^#/ { inside = $0 == heading; next }
    inside && $1 == row { print $3; exit }' "$README")
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$pack" "$name" "$outcome" "${passes:--}" "${states:--}" "$seconds" \
    "$kilobytes" "$size" "$idea"
}
export -f measure
export SOLVE=$build/solve BOUND=$bound README=$source/README.md

for pack in "${packs[@]}"; do
  for level in "$source/data/levs/$pack/"*.lev; do printf '%s\0' "$level"; done
done | xargs -0 -P "$jobs" -I{} bash -c 'measure "$1" "$2"' _ {} "$work" > "$work/levels.tsv"

sort -t $'\t' -k1,1 -k2,2 "$work/levels.tsv" | awk -F '\t' -v least="$least" -v order="$(printf '%s\n' "${packs[@]}")" '
  BEGIN {
    n = split(order, names, "\n")
    print "| pack | level | size | idea | outcome | passes | states | seconds | peak RSS (MB) |"
    print "|---|---|---|---|---|---:|---:|---:|---:|"
  }
  { rows[$1] = rows[$1] sprintf("| %s | %s | %s | %s | %s | %s | %s | %s | %.0f |\n", $1, $2, $8, $9, $3, $4, $5, $6, $7 / 1024)
    count[$1]++
    # Unproven: more effort than any proven level.
    states[$1, count[$1]] = $4 == "-" ? 1e18 : $5
    if ($4 != "-") { passes[$1] += $4; solved[$1]++ }
  }
  END {
    for (p = 1; p <= n; p++) printf "%s", rows[names[p]]
    print ""
    print "| pack | levels | proven | effort: median states | mean passes | effort over the pack before |"
    print "|---|---:|---:|---:|---:|---:|"
    before = 0
    for (p = 1; p <= n; p++) {
      pack = names[p]; k = count[pack]
      if (!k) continue
      for (i = 1; i <= k; i++) sorted[i] = states[pack, i]
      for (i = 2; i <= k; i++)
        for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
      median = k % 2 ? sorted[(k + 1) / 2] : (sorted[k / 2] + sorted[k / 2 + 1]) / 2
      ratio = before ? sprintf("%.2f", median / before) : "—"
      printf "| %s | %d | %d | %.0f | %.0f | %s |\n", pack, k, solved[pack], median, solved[pack] ? passes[pack] / solved[pack] : 0, ratio
      if (before && median < least * before) {
        printf "pack_effort: %s: effort %.0f is below %s times the %.0f of the pack before\n", pack, median, least, before > "/dev/stderr"
        failed = 1
      }
      before = median
    }
    exit failed
  }'
