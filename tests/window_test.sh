#!/usr/bin/env bash
# The program in a real window under Xvfb: its title and size, a second start
# raising the first, F10 ending it with 0, closing the window ending it in
# order, and the menu's Quit ending it at the Action key's own message.
set -u
bin=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime SDL_AUDIODRIVER=dummy
# Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$runtime/display")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "FAIL: $*"; cat "$runtime"/game*.log 2>/dev/null; exit 1; }

find_window() {
  for _ in $(seq 200); do
    wid=$(xdotool search --name '^Moxtrel Mobile$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}

"$bin" --record "$runtime/session.keys" 2>"$runtime/game1.log" & game=$!
find_window || fail "no window titled Moxtrel Mobile"
sleep 0.5
size=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$size" = 528x660 ] || fail "window is $size, not 528x660"

timeout 10 "$bin"; second=$?
[ $second -eq 0 ] || fail "second start ended with $second"
kill -0 $game 2>/dev/null || fail "the first copy ended when the second started"

xdotool keydown --window "$wid" Down; sleep 0.3; xdotool keyup --window "$wid" Down
xdotool key --window "$wid" F10
timeout 10 tail --pid=$game -f /dev/null
wait $game; code=$?
[ $code -eq 0 ] || fail "F10 ended the game with $code"
grep -q ' Down ' "$runtime/session.keys" || fail "the recording has no Down: $(cat "$runtime/session.keys")"
"$bin" --headless --keys "$runtime/session.keys" --passes 3 || fail "the recording does not replay"

"$bin" 2>"$runtime/game2.log" & game=$!
find_window || fail "no window on the second run"
sleep 0.5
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
timeout 10 tail --pid=$game -f /dev/null
wait $game; code=$?
[ $code -eq 0 ] || fail "closing the window ended the game with $code"

press() { xdotool keydown --window "$wid" "$1"; sleep 0.15; xdotool keyup --window "$wid" "$1"; sleep 0.2; }
"$bin" 2>"$runtime/game3.log" & game=$!
find_window || fail "no window on the third run"
sleep 0.5
for _ in 1 2 3 4; do press Down; done
press Return  # Quit, and no key after it
timeout 10 tail --pid=$game -f /dev/null || fail "Quit on the menu did not end the game"
wait $game; code=$?
[ $code -eq 0 ] || fail "Quit on the menu ended the game with $code"
echo "window test passed"
