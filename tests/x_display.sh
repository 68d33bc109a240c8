# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the window tests: a private Xvfb display, the game's window on
# it, and a copy of the game with the shipped data to play in, so that what a
# run writes stays out of the build folder.
# start_display sets runtime (a private folder, removed at the end) and DISPLAY;
# the player's own key config and files are never used.
start_display() {
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime SDL_AUDIODRIVER=dummy
  export XDG_CONFIG_HOME=$runtime/config XDG_DATA_HOME=$runtime/data
  # Xvfb picks a free display itself and says which.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
  helpers=($!)
  trap 'kill "${helpers[@]}" 2>/dev/null; rm -rf "$runtime"' EXIT
  for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$runtime/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# A program started on the display that ends with it.
start_helper() {
  "$@" >/dev/null 2>&1 &
  helpers+=($!)
}

fail() { echo "FAIL: $*"; cat "$runtime"/game*.log 2>/dev/null; exit 1; }

# Sets wid to the game's window, once it is mapped (focus cannot go to it before).
find_window() {
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name '^Moxtrel Mobile$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}

# copy_game BIN: sets game to a folder in runtime holding the program with the
# shipped levels and sounds beside it, as in its build folder.
copy_game() {
  game=$runtime/game
  mkdir -p "$game"
  cp "$1" "$game/moxtrel"
  cp -r "$(dirname "$1")/levs" "$(dirname "$1")/audio" "$game/"
  rm -f "$game"/levs/*/inc.val "$game/levs/LevelList.txt" "$game/debuglog.txt"
}

# wait_end PID: sets code to the exit code of the game, which must end within ten seconds.
wait_end() {
  timeout 10 tail --pid="$1" -f /dev/null || kill "$1" 2>/dev/null
  wait "$1"
  code=$?
}

# The size of a window as WIDTHxHEIGHT.
window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}'; }

# expect_size SIZE WHEN: the game's window is SIZE (as 528x660), or the test fails saying when.
expect_size() {
  local size
  size=$(window_size "$wid")
  [ "$size" = "$1" ] || fail "$2 the window is $size, not $1"
}

# state_fields FILE: the fields a replay must match, one line.
state_fields() {
  for field in GameMode LevelNumber PlayerX PlayerY Lives MusicOn; do
    printf '%s ' "$(grep -o "\"$field\":-\?[0-9]*" "$1")"
  done
}
