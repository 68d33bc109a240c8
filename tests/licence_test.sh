#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file says its licence the REUSE way and debian/copyright says the
# same; a file added without one makes `reuse lint` fail, and the header
# script gives it one, changing nothing when it runs again.
# Usage: licence_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(reuse --root "$source" lint 2>&1) || fail "reuse lint: $(grep -A40 '^# MISSING' <<<"$out" | head -40)"
"$source/scripts/debian_copyright.py" "$work/copyright" || fail "cannot write debian/copyright"
cmp -s "$work/copyright" "$source/debian/copyright" \
  || fail "debian/copyright is not what the REUSE data gives; run scripts/debian_copyright.py: $(diff "$source/debian/copyright" "$work/copyright" | head)"

# A copy of the tree, new files included, and one more without a header.
tree=$work/tree
mkdir "$tree"
(cd "$source" && git ls-files -co --exclude-standard -z | xargs -0 tar -c) | tar -x -C "$tree" || fail "cannot copy the tree"
printf '#include <cstdio>\nint main() { return std::puts("new") < 0; }\n' >"$tree/tools/new_tool.cpp"
out=$(reuse --root "$tree" lint 2>&1) && fail "reuse lint passed with a file that has no licence"
grep -q "^\* \(.*/\)\?tools/new_tool.cpp$" <<<"$out" || fail "reuse lint did not name the file without a licence: $out"

"$tree/scripts/add_licence_headers.sh" || fail "the header script failed"
reuse --root "$tree" lint >/dev/null 2>&1 || fail "reuse lint fails after the header script"
# The tags spelt in two parts, so that reuse does not read them as this file's own.
header="// SPDX-FileCopyright""Text: 2026 The Moxtrel developers
// SPDX-License""-Identifier: GPL-3.0-or-later"
[ "$(head -n2 "$tree/tools/new_tool.cpp")" = "$header" ] || fail "the new file's header: $(head -n3 "$tree/tools/new_tool.cpp")"
sums() { (cd "$tree" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(sums)
"$tree/scripts/add_licence_headers.sh" || fail "the header script failed when run again"
[ "$(sums)" = "$before" ] || fail "the header script changed files when run again"
echo "licences complete"
