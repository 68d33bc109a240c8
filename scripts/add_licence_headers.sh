#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives each file that `reuse lint` finds without licence information a
# header naming it: the art and sound sources CC-BY-SA-4.0, the metainfo
# CC0-1.0 (as its metadata_license says), everything else GPL-3.0-or-later.
# Files that cannot hold a comment (levels, key scripts, pictures, fuzz
# inputs, the Debian files) are covered by .reuse/dep5 instead. A file that
# has its header is left alone, so the script can run again at any time.
set -euo pipefail
cd "$(dirname "$0")/.."
holder="The Moxtrel developers"
year=2026
# Spelt in two parts, so that reuse does not read them as this file's own tags.
copyright_tag=SPDX-FileCopyright""Text
licence_tag=SPDX-License""-Identifier

missing=()
# Outside a git checkout reuse names the files from the root.
while IFS= read -r path; do missing+=("${path#"$PWD"/}"); done < <(
  reuse lint 2>/dev/null | awk '/^# MISSING COPYRIGHT AND LICENSING/ { on = 1; next } /^# / { on = 0 }
    on && /^\* / { print substr($0, 3) }')
[ ${#missing[@]} -gt 0 ] || exit 0

licence_of() {
  case $1 in
    resources/art/* | resources/sound/*) echo CC-BY-SA-4.0 ;;
    *.metainfo.xml) echo CC0-1.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

style_of() {
  case $1 in
    *.cpp | *.h | *.js | *.mjs) echo c ;;
    *.css) echo css ;;
    *.md | *.xml | *.html) echo html ;;
    *.6) echo man ;;
    *.sh | *.txt | *.cmake | *.art | *.score | *.dict | *.supp | *.desktop | *.keys | *.py | *.conf | \
      */.gitignore | .gitignore | .ci/*) echo python ;;
    *) echo unknown ;;
  esac
}

# A manual page's header goes after its preprocessor line, which must stay first.
annotate_manual() {
  local page=$1 keep=0
  head -n1 "$page" | grep -q "^'\\\\\"" && keep=1
  {
    head -n "$keep" "$page"
    printf '.\\" %s: %s %s\n.\\" %s: %s\n' "$copyright_tag" "$year" "$holder" "$licence_tag" "$2"
    tail -n +"$((keep + 1))" "$page"
  } >"$page.new"
  mv "$page.new" "$page"
}

# Files of one licence and comment style are annotated in one run of reuse.
declare -A groups
unknown=()
for path in "${missing[@]}"; do
  licence=$(licence_of "$path")
  style=$(style_of "$path")
  case $style in
    unknown) unknown+=("$path") ;;
    man) annotate_manual "$path" "$licence" ;;
    *) groups["$licence $style"]+="$path"$'\n' ;;
  esac
done
for group in "${!groups[@]}"; do
  printf '%s' "${groups[$group]}" | xargs -d '\n' reuse annotate --skip-existing --no-replace --template moxtrel \
    --copyright-style spdx --year "$year" --copyright "$holder" --license "${group% *}" --style "${group#* }" >/dev/null
done
if [ ${#unknown[@]} -gt 0 ]; then
  echo "add_licence_headers: no comment style known for these; cover them in .reuse/dep5:" >&2
  printf '  %s\n' "${unknown[@]}" >&2
  exit 1
fi
