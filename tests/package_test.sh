#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A fresh copy of the source as a player and a distribution build it:
# ./run.sh started and quit, then the install of that build, to a prefix and
# staged with DESTDIR; dpkg-buildpackage, lintian with no error or warning,
# apt able to install the package here, the package holding the files the
# install made, and its files, unpacked into a temporary root, playing the
# first level as an unprivileged player; the root is removed at the end.
# Usage: package_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*"; exit 1; }

# The files of the tree, new ones included, but no build folder.
tree=$work/moxtrel
mkdir "$tree"
(cd "$source" && git ls-files -co --exclude-standard -z | xargs -0 tar -c) | tar -x -C "$tree" \
  || fail "cannot copy the source"
(cd "$tree" && ./run.sh --headless --passes 5 >"$work/run.log" 2>&1) || fail "./run.sh: $(tail -20 "$work/run.log")"
cmake --install "$tree/build" --prefix "$work/prefix" >/dev/null || fail "cmake --install after ./run.sh"
DESTDIR=$work/staged cmake --install "$tree/build" --prefix /usr >/dev/null || fail "cmake --install with DESTDIR"
listing() { (cd "$1" && find . -type f | sort); }
[ "$(listing "$work/staged/usr")" = "$(listing "$work/prefix")" ] || fail "the DESTDIR staging differs from the install"
rm -rf "$tree/build"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=6" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) \
  || fail "dpkg-buildpackage: $(tail -20 "$work/build.log")"
debs=("$work"/*.deb)
package=$work/moxtrel_$(cd "$tree" && dpkg-parsechangelog -S Version)_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$package" ] || fail "no $package among ${debs[*]}"

tags=$(lintian --pedantic "${debs[@]}" 2>&1 | grep -E '^[EW]:')
[ -z "$tags" ] || fail "lintian: $tags"

apt-get install --simulate -qq "$package" >"$work/apt.log" 2>&1 || fail "apt cannot install it: $(cat "$work/apt.log")"
root=$work/root
dpkg-deb -x "$package" "$root"
for file in usr/games/moxtrel usr/games/moxtrel-sheet usr/games/moxtrel-check usr/share/man/man6/moxtrel.6.gz \
  usr/share/man/man6/moxtrel-sheet.6.gz usr/share/man/man6/moxtrel-check.6.gz usr/share/metainfo/org.moxtrel.Moxtrel.metainfo.xml \
  usr/share/applications/org.moxtrel.Moxtrel.desktop usr/share/icons/hicolor/512x512/apps/moxtrel.png \
  "usr/share/moxtrel/levs/MOX First Steps/01 First Steps.lev" usr/share/moxtrel/audio/ThemeA.xm \
  usr/share/doc/moxtrel/copyright; do
  [ -e "$root/$file" ] || fail "the package has no /$file"
done
# The package holds what the install makes (programs in games/, manual pages compressed) and its own papers.
packaged=$(cd "$root/usr" && find . -type f | grep -v '^\./share/\(doc\|lintian\)/' | sed 's|^\./games/|./bin/|; s|\.gz$||' | sort)
[ "$packaged" = "$(listing "$work/prefix")" ] || fail "the package and the install differ: $(diff <(echo "$packaged") <(listing "$work/prefix"))"
chmod -R a-w "$root"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# The player: nobody, when the test runs as root.
home=$work/home
mkdir "$home"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
env HOME="$home" XDG_DATA_HOME= "${as_player[@]}" "$root/usr/games/moxtrel" --headless \
  --keys "$source/tests/level_scripts/MOX First Steps/01 First Steps.keys" 2>"$work/play.err" \
  || fail "the packaged game ended with $?: $(cat "$work/play.err")"
[ "$(cat "$home/.local/share/moxtrel/levs/MOX First Steps/inc.val" 2>/dev/null)" = 2 ] \
  || fail "the packaged game did not complete the first level: $(cat "$work/play.err")"
echo "package test passed"
