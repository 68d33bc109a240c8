#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window's edges, under Xvfb. One copy per user: two copies started at
# the same moment leave one window, the other handing over to it with 0; a
# client that connects to the socket and sends nothing keeps neither a later
# start from handing over nor the game from ending at F10. A recording that
# cannot be written ends the game with its name and a failure status.
set -u
bin=$1
source "$(dirname "$0")/x_display.sh"
start_display
copy_game "$bin"

"$game/moxtrel" 2>"$runtime/game1.log" & first=$!
"$game/moxtrel" 2>"$runtime/game2.log" & second=$!
helpers+=($first $second)  # ended with the display, should the test fail
find_window || fail "no window from two starts at once"
sleep 1
ended=0 running=
for pid in $first $second; do
  if kill -0 $pid 2>/dev/null; then running="$running $pid"; else wait $pid || fail "the copy that handed over ended with $?"; ended=$((ended + 1)); fi
done
[ $ended -eq 1 ] || fail "$ended of the two copies ended, not one"
windows=$(xdotool search --onlyvisible --name '^Moxtrel Mobile$' | wc -l)
[ "$windows" -eq 1 ] || fail "$windows windows, not one"
pid=${running# }

# Silent clients, more than the socket's queue holds, connected and saying nothing.
python3 - "$XDG_RUNTIME_DIR/moxtrel.sock" 3>"$runtime/silent" <<'PY' & silent=$!
import os, socket, sys, time
held = []
for _ in range(8):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(sys.argv[1])
    except BlockingIOError:
        pass
    held.append(s)
os.write(3, b"ready\n")
time.sleep(60)
PY
helpers+=($silent)
for _ in $(seq 50); do [ -s "$runtime/silent" ] && break; sleep 0.1; done
timeout 15 "$game/moxtrel" 2>"$runtime/game3.log"; third=$?
[ $third -eq 0 ] || fail "a start beside silent clients ended with $third"
kill -0 $pid 2>/dev/null || fail "the first copy ended when the third started"
xdotool windowfocus --sync "$wid"
xdotool key F10
wait_end $pid
kill $silent 2>/dev/null
[ "$code" -eq 0 ] || fail "F10 beside silent clients ended the game with $code"

"$game/moxtrel" --record /dev/full 2>"$runtime/game4.log" & pid=$!
helpers+=($pid)
find_window || fail "no window for a recording to /dev/full"
xdotool windowfocus --sync "$wid"
xdotool key F10
wait_end $pid
[ "$code" -ne 0 ] || fail "a recording that could not be written ended with 0"
grep -q "cannot write /dev/full" "$runtime/game4.log" || fail "the recording's file is not named"
echo "desktop edges test passed"
