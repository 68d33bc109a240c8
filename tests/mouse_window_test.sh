#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The editor with a real mouse under Xvfb: a click and a drag in the window
# paint the cells under the pointer, at 3x and in full screen (letterboxed at
# 3x on a 1024 x 768 screen), as the state written at the end shows; Ctrl+K
# proves the level with moxtrel-check in the background while editing goes on;
# the session's recording, mouse and all, replays headless to the same cells.
# Usage: mouse_window_test.sh MOXTREL MOXTREL_CHECK
set -u
bin=$1
source "$(dirname "$0")/x_display.sh"
start_display
copy_game "$bin"
cp "$2" "$game/moxtrel-check"
mkdir -p "$runtime/replay" && cp -r "$game/levs" "$game/audio" "$runtime/replay/"

"$game/moxtrel" --record "$runtime/mouse.keys" --state "$runtime/mouse.json" 2>"$runtime/game1.log" & pid=$!
find_window || fail "no window titled Moxtrel Mobile"
sleep 0.5
xdotool windowfocus --sync "$wid"
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.3; }
press Down
press Return  # the main menu's "Editor"
sleep 1.5     # the view slides in and settles with its top left cell at (3, 2)

# A screen point (x, y) lies over cell (3 + x / 8, 2 + y / 8); at 3x its pixel is (3x, 3y) of the window.
drag() {  # drag LEFT TOP X0 Y0 X1 Y1 SCALE: from one screen point to another, the left button held
  local left=$1 top=$2 scale=$7
  xdotool mousemove $((left + scale * $3 + 1)) $((top + scale * $4 + 1)); sleep 0.2
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove $((left + scale * $5 + 1)) $((top + scale * $6 + 1)); sleep 0.2
  xdotool mouseup 1; sleep 0.3
}
eval "$(xdotool getwindowgeometry --shell "$wid")"
drag "$X" "$Y" 8 8 40 8 3          # row 3, columns 4 to 8
xdotool click 3; sleep 0.3         # the right button at (40, 8): column 8 emptied again
press F11; sleep 1
drag 248 54 8 24 24 24 3           # full screen: row 5, columns 4 to 6
xdotool key ctrl+k
for _ in $(seq 100); do grep -q "Check: ok; proven in" "$runtime/game1.log" && break; sleep 0.1; done
grep -q "Check: proving the level in the background" "$runtime/game1.log" || fail "Ctrl+K started no check"
grep -q "Check: ok; proven in [0-9]* passes" "$runtime/game1.log" || fail "the check in the background said no proof"
press F10
wait_end $pid
[ "$code" -eq 0 ] || fail "F10 ended the game with $code"
python3 - "$runtime/mouse.json" <<'PY' || fail "the cells under the pointer were not painted"
import json, sys
cells = json.load(open(sys.argv[1]))["Cells"]
row3, row5 = cells[3], cells[5]
assert row3[3:9] == " 1111 ", repr(row3[:12])
assert row5[3:7] == " 111" and row5[7] == " ", repr(row5[:12])
PY
grep -q " Drag " "$runtime/mouse.keys" || fail "the recording has no Drag: $(cat "$runtime/mouse.keys")"
"$game/moxtrel" --headless --root "$runtime/replay" --keys "$runtime/mouse.keys" --state "$runtime/replay.json" \
  || fail "the recording does not replay"
python3 - "$runtime/mouse.json" "$runtime/replay.json" <<'PY' || fail "the replay's cells differ from the session's"
import json, sys
window, replay = (json.load(open(path)) for path in sys.argv[1:])
for field in ("Cells", "PlayerX", "PlayerY", "EditorTile", "CameraX", "CameraY"):
    assert window[field] == replay[field], field
PY
echo "mouse window test passed"
