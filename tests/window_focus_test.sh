#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window under a window manager (openbox): losing the keyboard focus to
# another window holds the game where it stands, and it goes on from there
# when the focus comes back, so that the session's recording replays headless
# to the very state the window ended in; full screen covers the screen; and
# a minimised window waits the same way until it is back.
set -u
bin=$1
source "$(dirname "$0")/x_display.sh"
start_display
start_helper openbox
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
copy_game "$bin"
# The first pack's travelator level, whose tiles move every frame, reached already.
level=$(ls "$game/levs/MOX First Steps/" | grep '\.lev$' | grep -n 'Travelators' | cut -d: -f1)
echo "$level" >"$game/levs/MOX First Steps/inc.val"
mkdir -p "$runtime/replay" && cp -r "$game/levs" "$game/audio" "$runtime/replay/"

# Sets wid to the game's window once the window manager has it, and gives it the focus.
find_managed_window() {
  find_window || return 1
  for _ in $(seq 100); do xprop -id "$wid" _NET_WM_DESKTOP 2>/dev/null | grep -q '= ' && break; sleep 0.1; done
  xdotool windowactivate --sync "$wid" 2>/dev/null
  for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$wid" ] && return 0; sleep 0.1; done
  return 1
}

# shots NAME COUNT: pictures of the game's window a quarter of a second apart; prints how many differ from the first.
shots() {
  local differ=0
  for i in $(seq "$2"); do
    xwd -id "$wid" -silent >"$runtime/$1$i.xwd" || fail "no picture of the window"
    cmp -s "$runtime/$1$i.xwd" "$runtime/${1}1.xwd" || differ=$((differ + 1))
    sleep 0.25
  done
  echo $differ
}

"$game/moxtrel" --record "$runtime/session.keys" --state "$runtime/window.json" 2>"$runtime/game1.log" & pid=$!
find_managed_window || fail "no window titled Moxtrel Mobile with the focus"
sleep 0.5
xdotool key Return; sleep 0.3   # Play
xdotool key Left; sleep 0.3     # the travelator level, the highest reached
xdotool key Return; sleep 1     # start it
[ "$(shots playing 4)" -gt 0 ] || fail "the travelators do not move while the game has the focus"
# Onto the travelators, whose millisecond timers carry the player back and forth where they meet.
xdotool keydown Right; sleep 0.4; xdotool keyup Right; sleep 1.5

start_helper xmessage -geometry +10+10 "another window"
for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" != "$wid" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" != "$wid" ] || fail "the other window did not take the focus"
sleep 0.5
[ "$(shots away 6)" -eq 0 ] || fail "the game went on without the focus"
kill -0 $pid 2>/dev/null || fail "losing the focus ended the game"

xdotool windowactivate --sync "$wid" 2>/dev/null
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$wid" ] && break; sleep 0.1; done
sleep 0.5
[ "$(shots back 4)" -gt 0 ] || fail "the game did not go on when the focus came back"
sleep 1.5
xdotool key F10
wait_end $pid
[ "$code" -eq 0 ] || fail "F10 ended the game with $code"
grep -q '"GameMode":5,' "$runtime/window.json" && grep -q "\"LevelNumber\":$level," "$runtime/window.json" \
  || fail "the window did not end in level $level: $(state_fields "$runtime/window.json")"
"$game/moxtrel" --headless --root "$runtime/replay" --keys "$runtime/session.keys" --state "$runtime/replay.json" \
  || fail "the recording does not replay"
[ "$(state_fields "$runtime/replay.json")" = "$(state_fields "$runtime/window.json")" ] \
  || fail "the replay ends in $(state_fields "$runtime/replay.json"), the window in $(state_fields "$runtime/window.json")"

# Full screen through the window manager, and back.
"$game/moxtrel" 2>"$runtime/game2.log" & pid=$!
find_managed_window || fail "no window with the focus on the second run"
sleep 0.5
xdotool key F11; sleep 1
expect_size 1024x768 "in full screen"
xdotool key F11; sleep 1
expect_size 528x660 "after full screen"
kill -0 $pid 2>/dev/null || fail "full screen ended the game"

xdotool key F10
wait_end $pid
[ "$code" -eq 0 ] || fail "F10 ended the full screen run with $code"

# Minimised, the game waits where it stands, its clock stopped, and goes on
# when the window is back; its recording replays to the same state. The game's
# clock counts the recorded passes, so a game that waited saw less time than
# the wall clock by about the time minimised.
cp "$game/levs/MOX First Steps/inc.val" "$runtime/replay/levs/MOX First Steps/inc.val"
"$game/moxtrel" --record "$runtime/minimised.keys" --state "$runtime/minimised.json" 2>"$runtime/game3.log" & pid=$!
find_managed_window || fail "no window with the focus for the minimised run"
started=$(date +%s%3N)
sleep 0.5
xdotool key Return; sleep 0.3; xdotool key Left; sleep 0.3; xdotool key Return; sleep 1
xdotool keydown Right; sleep 0.4; xdotool keyup Right; sleep 0.5
xdotool windowminimize "$wid"
sleep 6
kill -0 $pid 2>/dev/null || fail "minimising ended the game"
xdotool windowactivate --sync "$wid" 2>/dev/null
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$wid" ] && break; sleep 0.1; done
sleep 0.5
[ "$(shots restored 4)" -gt 0 ] || fail "the game did not go on when the window came back"
xdotool key F10
wait_end $pid
ended=$(date +%s%3N)
[ "$code" -eq 0 ] || fail "F10 after minimising ended the game with $code"
first=$(grep -o '# tick [0-9][0-9]*' "$runtime/minimised.keys" | head -n1 | cut -d' ' -f3)
last=$(grep -o '# tick [0-9][0-9]*' "$runtime/minimised.keys" | tail -n1 | cut -d' ' -f3)
[ -n "$first" ] && [ -n "$last" ] || fail "the recording has no ticks: $(head -c 300 "$runtime/minimised.keys")"
played=$((last - first)) wall=$((ended - started))
[ "$played" -lt $((wall - 5000)) ] || fail "the game went on while minimised: ${played} ms played in ${wall} ms"
"$game/moxtrel" --headless --root "$runtime/replay" --keys "$runtime/minimised.keys" --state "$runtime/replay2.json" \
  || fail "the minimised run's recording does not replay"
[ "$(state_fields "$runtime/replay2.json")" = "$(state_fields "$runtime/minimised.json")" ] \
  || fail "the replay ends in $(state_fields "$runtime/replay2.json"), the window in $(state_fields "$runtime/minimised.json")"
echo "focus test passed"
