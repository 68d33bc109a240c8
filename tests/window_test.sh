#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program in a real window under Xvfb, without a window manager: its title
# and size, a second start raising the first, '#' and '*' typed with Shift,
# F10 ending it with 0 and its recording replaying to the same end, F11 full
# screen and back, an F12 screenshot, the key config and its bad lines,
# closing the window ending it in order, and the menu's Quit ending it at the
# Action key's own message.
set -u
bin=$1
source "$(dirname "$0")/x_display.sh"
start_display
copy_game "$bin"
mkdir -p "$runtime/replay" && cp -r "$game/levs" "$game/audio" "$runtime/replay/"

"$game/moxtrel" --record "$runtime/session.keys" --state "$runtime/window.json" 2>"$runtime/game1.log" & pid=$!
find_window || fail "no window titled Moxtrel Mobile"
sleep 0.5
expect_size 528x660 "at the start"

timeout 10 "$game/moxtrel" 2>"$runtime/second.err"; second=$?
[ $second -eq 0 ] || fail "second start ended with $second"
grep -q "already running.*brought to the front" "$runtime/second.err" || fail "the second start did not say it handed over"
kill -0 $pid 2>/dev/null || fail "the first copy ended when the second started"

# Typed with Shift as on a US keyboard: '#' switches the music off, '*' in the
# pack chooser opens the editor.
xdotool windowfocus --sync "$wid"
xdotool key shift+3; sleep 0.3
xdotool key Return; sleep 0.3
xdotool keydown Down; sleep 0.3; xdotool keyup Down; sleep 0.2
xdotool key shift+8; sleep 0.5
xdotool key F10
wait_end $pid
[ "$code" -eq 0 ] || fail "F10 ended the game with $code"
grep -q '"MusicOn":0,' "$runtime/window.json" || fail "a typed # did not switch the music off"
grep -q '"GameMode":9,' "$runtime/window.json" || fail "a typed * did not open the editor"
grep -q ' Down ' "$runtime/session.keys" || fail "the recording has no Down: $(cat "$runtime/session.keys")"
tail -n1 "$runtime/session.keys" | grep -q '^[0-9]* Record' || fail "the recording does not end with its Record pass"
"$game/moxtrel" --headless --root "$runtime/replay" --keys "$runtime/session.keys" --state "$runtime/replay.json" \
  || fail "the recording does not replay"
[ "$(state_fields "$runtime/replay.json")" = "$(state_fields "$runtime/window.json")" ] \
  || fail "the replay ends in $(state_fields "$runtime/replay.json"), the window in $(state_fields "$runtime/window.json")"

# The key config: a bad line is named and skipped, and the good lines around it apply.
mkdir -p "$XDG_CONFIG_HOME/moxtrel"
printf '# mine\nRecord = Q\nJump = Space\n' >"$XDG_CONFIG_HOME/moxtrel/keys.conf"
"$game/moxtrel" 2>"$runtime/game2.log" & pid=$!
find_window || fail "no window with a bad key config"
grep -q "keys.conf line 3: unknown phone key \"Jump\"; the line is skipped" "$runtime/game2.log" || fail "the bad line is not named"
xdotool windowfocus --sync "$wid"
xdotool key q
wait_end $pid
[ "$code" -eq 0 ] || fail "Q as Record, beside a bad line, ended the game with $code"
printf '# mine\nRecord = Q\n' >"$XDG_CONFIG_HOME/moxtrel/keys.conf"
# With the sound device SDL finds by itself (none here): no library noise either.
env -u SDL_AUDIODRIVER "$game/moxtrel" 2>"$runtime/game3.log" & pid=$!
find_window || fail "no window with a good key config"
sleep 0.5
[ ! -s "$runtime/game3.log" ] || fail "a good key config, or the sound output, gave: $(cat "$runtime/game3.log")"
xdotool windowfocus --sync "$wid"
xdotool key q
wait_end $pid
[ "$code" -eq 0 ] || fail "Q as Record ended the game with $code"
rm "$XDG_CONFIG_HOME/moxtrel/keys.conf"

# Full screen covers the screen without a window manager, and goes back; F12 saves what is shown.
"$game/moxtrel" 2>"$runtime/game4.log" & pid=$!
find_window || fail "no window on the full screen run"
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool key F11; sleep 1
expect_size 1024x768 "in full screen"
xdotool key F12; sleep 0.5
xdotool key F11; sleep 1
expect_size 528x660 "after full screen"
shot=$(ls "$game"/screenshots/moxtrel-*.png 2>/dev/null | head -n1)
[ -n "$shot" ] || fail "F12 saved no screenshot in the program folder"
grep -q "screenshot saved as $shot" "$runtime/game4.log" || fail "F12 did not say where it saved"
[ "$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')" = "$(printf '%08x%08x' 528 660)" ] || fail "the screenshot is not 528 x 660"

# Ask the window to close, as a window manager's close button does.
python3 - "$wid" <<'PY' || fail "could not send the close request"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
protocols = x.XInternAtom(ctypes.c_void_p(d), b"WM_PROTOCOLS", 0)
delete = x.XInternAtom(ctypes.c_void_p(d), b"WM_DELETE_WINDOW", 0)
class Event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
e = Event(type=33, window=win, message_type=protocols, format=32)
e.data[0] = delete
x.XSendEvent(ctypes.c_void_p(d), ctypes.c_ulong(win), 0, 0, ctypes.byref(e))
x.XFlush(ctypes.c_void_p(d))
PY
wait_end $pid
[ "$code" -eq 0 ] || fail "closing the window ended the game with $code"

press() { xdotool keydown --window "$wid" "$1"; sleep 0.15; xdotool keyup --window "$wid" "$1"; sleep 0.2; }
"$game/moxtrel" 2>"$runtime/game4.log" & pid=$!
find_window || fail "no window for the menu's Quit"
sleep 0.5
for _ in 1 2 3 4; do press Down; done
press Return  # Quit, and no key after it
wait_end $pid
[ "$code" -eq 0 ] || fail "Quit on the menu ended the game with $code"
# The window's scale and full screen are kept for the next run, in settings.conf.
printf 'scale = 2\nvolume = 60\n' >"$XDG_CONFIG_HOME/moxtrel/settings.conf"
"$game/moxtrel" 2>"$runtime/game6.log" & pid=$!
find_window || fail "no window at scale 2"
sleep 0.5
expect_size 352x440 "at the kept scale 2"
xdotool windowfocus --sync "$wid"
xdotool key F11; sleep 1
xdotool key F10
wait_end $pid
[ "$code" -eq 0 ] || fail "F10 in full screen ended the game with $code"
grep -q '^fullscreen = yes$' "$XDG_CONFIG_HOME/moxtrel/settings.conf" && grep -q '^scale = 2$' "$XDG_CONFIG_HOME/moxtrel/settings.conf" \
  && grep -q '^volume = 60$' "$XDG_CONFIG_HOME/moxtrel/settings.conf" \
  || fail "the settings kept are: $(cat "$XDG_CONFIG_HOME/moxtrel/settings.conf")"
"$game/moxtrel" 2>"$runtime/game7.log" & pid=$!
find_window || fail "no window on the run after full screen"
sleep 1
expect_size 1024x768 "on the run after full screen"
xdotool windowfocus --sync "$wid"
xdotool key F11; sleep 1
expect_size 352x440 "out of the kept full screen"
xdotool key F10
wait_end $pid
rm "$XDG_CONFIG_HOME/moxtrel/settings.conf"

# A failure that ends the game (a sound file gone; it ends at the next key)
# is also shown in a message box, which waits for the player; the exit status
# says it failed.
mv "$game/audio/click.wav" "$runtime/click.wav"
"$game/moxtrel" 2>"$runtime/game5.log" & pid=$!
find_window || fail "no window for the failing start"
for _ in $(seq 50); do grep -q "click.wav" "$runtime/game5.log" && break; sleep 0.1; done
xdotool windowfocus --sync "$wid"; xdotool key Down
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Moxtrel Mobile$' >/dev/null 2>&1 || break; sleep 0.1; done
sleep 1
kill -0 $pid 2>/dev/null || fail "the failing start ended without waiting on its message box"
# The box stands in the middle of the screen, and has the keyboard under the pointer.
xdotool mousemove 512 300; sleep 0.2; xdotool key Return
wait_end $pid
[ "$code" -eq 1 ] || fail "the failing start ended with $code, not 1"
grep -q "click.wav: File not found" "$runtime/game5.log" || fail "the failure is not on stderr"
mv "$runtime/click.wav" "$game/audio/click.wav"
echo "window test passed"
