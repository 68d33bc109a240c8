#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What a desktop reads about the game: the desktop entry and the AppStream
# metainfo pass their validators, and the manual page renders without warnings.
# Usage: dist_test.sh SOURCE_DIR
set -u
dist=$1/dist
fail() { echo "FAIL: $*"; exit 1; }
out=$(desktop-file-validate "$dist/org.moxtrel.Moxtrel.desktop" 2>&1) && [ -z "$out" ] \
  || fail "desktop entry: $out"
out=$(appstreamcli validate --pedantic --no-net "$dist/org.moxtrel.Moxtrel.metainfo.xml" 2>&1) || fail "metainfo: $out"
grep -q '<launchable type="desktop-id">org.moxtrel.Moxtrel.desktop</launchable>' "$dist/org.moxtrel.Moxtrel.metainfo.xml" \
  || fail "the metainfo does not launch the desktop entry"
for page in "$dist"/*.6; do
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) && [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
page=$(MANWIDTH=80 man -l "$dist/moxtrel.6" 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
  grep -q "^$heading" <<<"$page" || fail "the manual page has no $heading"
done
grep -q "keys.conf" <<<"$page" && grep -q "dropping that folder" <<<"$page" || fail "the manual page lost its FILES text"
# The releases are the Debian changelog's: its latest version and date are the metainfo's first release.
changelog=$1/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
released=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" "$dist/org.moxtrel.Moxtrel.metainfo.xml" \
  || fail "the metainfo's releases lack $version of $released from debian/changelog"
grep -q "project(moxtrel VERSION $version " "$1/CMakeLists.txt" || fail "the build's version is not $version"
echo "desktop files valid"
