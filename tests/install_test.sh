#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# An installed copy, read-only as a distribution installs it: a player's first
# start makes their own folder from the installed data and plays a level into
# it; later starts keep their progress and a level they saved in the editor,
# and show a pack added to the installation, while the installation itself is
# never written to.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -u
cmake=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/usr" >/dev/null || fail "cmake --install"
data=$work/usr/share/moxtrel
[ -d "$data/levs" ] && [ -d "$data/audio" ] || fail "no levs/ and audio/ in $data"
for size in 16 24 32 48 64 128 256 512; do
  icon=$work/usr/share/icons/hicolor/${size}x$size/apps/moxtrel.png
  [ "$(od -An -tx1 -j16 -N8 "$icon" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] \
    || fail "no $size x $size PNG icon at $icon"
done
for file in applications/org.moxtrel.Moxtrel.desktop metainfo/org.moxtrel.Moxtrel.metainfo.xml \
  man/man6/moxtrel.6 man/man6/moxtrel-sheet.6; do
  [ -f "$work/usr/share/$file" ] || fail "no share/$file"
done
for program in moxtrel moxtrel-sheet; do
  [ -x "$work/usr/bin/$program" ] || fail "no bin/$program"
done
"$work/usr/bin/moxtrel-sheet" "$work/sheet.png" "$source/data/levs/MOX First Steps/01 First Steps.lev" \
  || fail "the installed moxtrel-sheet drew no sheet"

# Staged for a package: the same tree under DESTDIR, nothing outside it.
tree() { (cd "$1" && find . | sort); }
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install with DESTDIR"
[ "$(tree "$work/stage/usr")" = "$(tree "$work/usr")" ] || fail "the DESTDIR staging differs from the installed tree"
[ "$(ls "$work/stage")" = usr ] || fail "the DESTDIR staging wrote beside usr/: $(ls "$work/stage")"
chmod -R a-w "$data"

# Root may write anywhere: the player here is someone else, for whom the installation is read-only.
home=$work/home
mkdir -p "$home"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
out=$work/out  # what the player's runs write beside their folder
mkdir -p "$out" && chmod 777 "$out"
player=$home/.local/share/moxtrel
play() {  # play NAME ARGS...: the installed program, headless, without --root
  local name=$1
  shift
  env HOME="$home" XDG_DATA_HOME= "${as_player[@]}" "$work/usr/bin/moxtrel" --headless "$@" 2>"$work/$name.err" \
    || fail "$name ended with $?: $(cat "$work/$name.err")"
  [ ! -s "$work/$name.err" ] || fail "$name said: $(cat "$work/$name.err")"
}
installed_files() { (cd "$data" && find . -printf '%p %m %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
installed_files >"$work/installed.before"
untouched() { installed_files | cmp -s - "$work/installed.before" || fail "the installation changed $1"; }

# First start: the first level of the first pack, played to its end.
play first --keys "$source/tests/level_scripts/MOX First Steps/01 First Steps.keys" --state "$out/first.json"
[ -f "$player/levs/MOX First Steps/01 First Steps.lev" ] || fail "the player's folder has no levels"
[ "$(cat "$player/levs/MOX First Steps/inc.val")" = 2 ] || fail "no progress in the player's folder"
[ -f "$player/debuglog.txt" ] && [ -f "$player/levs/LevelList.txt" ] || fail "no log or level index for the player"
[ ! -e "$player/audio" ] || fail "the sounds were copied; they are read where they were installed"
grep -q '"QuitRequested":0,' "$out/first.json" || fail "the first start did not play on (a sound not found?)"
untouched "on the first start"

# Second start: a level built and saved in the editor ("Full Save", named ab),
# over the shipped working copy and its start point.
cat >"$work/editor.keys" <<'EOF'
3 Down
5 Action
10 Down
14 Left
18 Left
22 VolDown
24 Right
28 Right
32 Right
36 Right
40 Right
44 Right
48 Soft1
50 Up
54 Left
58 9
60 Soft1
62 1
64 Left
68 Left
72 Left
76 Left
80 Soft1
84 5
90 Down
98 Down
106 Down
114 Down
120 Action
126 2
210 2
212 2
295 Down
297 3
300 Down
302 1
305 Down
307 Down
309 Down
311 Down
313 Down
315 Down
317 Down
319 Down
325 Action
330 Record
EOF
play editor --keys "$work/editor.keys"
[ -f "$player/levs/MyLevels/ab.lev" ] || fail "the level saved in the editor is not in the player's MyLevels"
[ "$(cat "$player/levs/MOX First Steps/inc.val")" = 2 ] || fail "the second start lost the progress"
untouched "on the second start"

# The player adds a pack by hand and removes a shipped level; the installation
# gains a pack and a level of a shipped pack, and changes a level the player has.
mkdir "$player/levs/Hand Pack"
cp "$source/data/levs/MOX First Steps/01 First Steps.lev" "$player/levs/Hand Pack/01 Mine.lev"
rm "$player/levs/MOX First Steps/02 Hop Up.lev"
cp "$player/levs/MOX First Steps/03 Ladders.lev" "$work/ladders.player"
chmod -R u+w "$data"
mkdir "$data/levs/Added Pack"
cp "$source/data/levs/MOX First Steps/01 First Steps.lev" "$data/levs/Added Pack/01 New.lev"
cp "$source/data/levs/MOX First Steps/01 First Steps.lev" "$data/levs/MOX First Steps/19 Extra.lev"
echo " " >>"$data/levs/MOX First Steps/03 Ladders.lev"
chmod -R a-w "$data"
installed_files >"$work/installed.before"

play third --passes 20 --state "$out/third.json"
packs=$(($(find "$source/data/levs" -mindepth 1 -maxdepth 1 -type d | wc -l) + 2))  # the shipped ones, the added and the player's
grep -q "\"PackCount\":$packs," "$out/third.json" || fail "not $packs packs: $(grep -o '"PackCount":[0-9]*' "$out/third.json")"
index=$player/levs/LevelList.txt
for level in 'Added Pack\01 New.lev' 'Hand Pack\01 Mine.lev' 'MyLevels\ab.lev' 'MOX First Steps\19 Extra.lev'; do
  grep -qF "$level" "$index" || fail "the index has no $level"
done
[ ! -e "$player/levs/MOX First Steps/02 Hop Up.lev" ] || fail "a level the player removed came back"
cmp -s "$player/levs/MOX First Steps/03 Ladders.lev" "$work/ladders.player" || fail "the player's level was overwritten"
[ "$(cat "$player/levs/MOX First Steps/inc.val")" = 2 ] || fail "the third start lost the progress"
[ -f "$player/levs/MyLevels/ab.lev" ] || fail "the third start lost the saved level"
untouched "on the third start"

# A copy in a folder of its own that the player cannot write to, as under /opt,
# plays from the player's folder too.
opt=$work/opt
mkdir "$opt" && cp "$work/usr/bin/moxtrel" "$opt/" && cp -r "$data/levs" "$data/audio" "$opt/"
chmod -R a-w "$opt"
home=$work/home2
mkdir -p "$home"
[ ${#as_player[@]} -eq 0 ] || chown 65534:65534 "$home"
env HOME="$home" XDG_DATA_HOME= "${as_player[@]}" "$opt/moxtrel" --headless --passes 5 2>"$work/opt.err" \
  || fail "the copy under opt/ ended with $?: $(cat "$work/opt.err")"
[ -f "$home/.local/share/moxtrel/levs/LevelList.txt" ] || fail "the copy under opt/ has no player's folder"
[ ! -e "$opt/debuglog.txt" ] || fail "the copy under opt/ wrote into its own folder"

# A player folder that cannot be made is said, and the game does not start.
blocked=$work/blocked
mkdir -p "$blocked" && touch "$blocked/moxtrel" && chmod 755 "$blocked"
env HOME="$home" XDG_DATA_HOME="$blocked" "${as_player[@]}" "$work/usr/bin/moxtrel" --headless --passes 5 \
  2>"$work/blocked.err" && fail "it started without a folder for the player's files"
grep -q "cannot make the folder for your files, $blocked/moxtrel/levs" "$work/blocked.err" \
  || fail "no clear message: $(cat "$work/blocked.err")"
echo "install test passed"
