#!/usr/bin/env bash
# Builds Moxtrel and runs every test: once as shipped (warnings as errors),
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
for build in build-test:OFF build-sanitize:ON; do
  dir=${build%%:*}
  sanitize=${build##*:}
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTREL_WERROR=ON -DMOXTREL_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "== tests in $dir"
  (cd "$dir" && ctest -j"$jobs" --output-on-failure)
done
