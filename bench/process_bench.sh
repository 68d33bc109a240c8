#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a process: how soon a headless run shows its first title
# frame and ends, how much of a core the window uses under Xvfb while the
# player does nothing (on the title, standing still in play, and beside water
# that moves), and how soon quitting the window (F10, Quit on the menu, the
# close button) ends the process.
# Usage: bench/process_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-20}
idle_seconds=10
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
chmod 700 "$work"
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so the shipped data in the build stays as it is.
root=$work/root
mkdir -p "$root"
cp "$build/moxtrel" "$root/"
cp -r "$build/levs" "$build/audio" "$root/"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Median and largest of the numbers on stdin.
summary() { sort -n | awk '{v[NR]=$1} END{printf "median %d ms, max %d ms (%d runs)\n", v[int((NR+1)/2)], v[NR], NR}'; }

# Start-up: exec until the PNG of pass 0 (the first title frame) is on disk.
for _ in $(seq "$runs"); do
  rm -f "$work/shot.png"
  start=$(date +%s%N)
  "$root/moxtrel" --headless --root "$root" --passes 1 --shot "0=$work/shot.png"
  shot=$(stat -c %.9Y "$work/shot.png" | tr -d .)
  echo $(((shot - start) / 1000000))
done | summary | sed 's/^/headless, exec to first title frame: /'

for _ in $(seq "$runs"); do
  start=$(now_ms)
  "$root/moxtrel" --headless --root "$root" --passes 2
  echo $(($(now_ms) - start))
done | summary | sed 's/^/headless --passes 2, wall: /'

# The window, under Xvfb, with the silent sound output.
export XDG_RUNTIME_DIR=$work SDL_AUDIODRIVER=dummy
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

game=
wid=
start_window() {
  "$root/moxtrel" 2>>"$work/game.log" &
  game=$!
  wid=
  for _ in $(seq 200); do
    wid=$(xdotool search --name '^Moxtrel Mobile$' 2>/dev/null | head -n1) || true
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || { echo "no window" >&2; exit 1; }
  sleep 1
}

press() {
  xdotool keydown --window "$wid" "$1"
  sleep 0.15
  xdotool keyup --window "$wid" "$1"
  sleep 0.3
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }

# Share of one core over idle_seconds, in tenths of a percent.
idle_cpu() {
  local before after
  before=$(cpu_ticks)
  sleep "$idle_seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$idle_seconds" 'BEGIN{printf "%.1f %% of one core\n", 100 * t / hz / s}'
}

# Milliseconds from the request until the process has ended (or gives up
# after 10 s). The request ($@) prints the time it was made, in ms.
time_to_end() {
  local start
  start=$("$@")
  while kill -0 "$game" 2>/dev/null && [ $(($(now_ms) - start)) -lt 10000 ]; do sleep 0.005; done
  if kill -0 "$game" 2>/dev/null; then
    echo "still running after 10 s"
    kill "$game"
  else
    echo "$(($(now_ms) - start)) ms"
  fi
  wait "$game" || true
}

close_request() {
  python3 - "$wid" <<'PY'
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
protocols = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
delete = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
class Event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
e = Event(type=33, window=int(sys.argv[1]), message_type=protocols, format=32)
e.data[0] = delete
x.XSendEvent(d, ctypes.c_ulong(int(sys.argv[1])), 0, 0, ctypes.byref(e))
x.XFlush(d)
print(time.time_ns() // 1000000)
PY
}

# The key goes down at once and comes up after the game has seen it.
key_request() {
  now_ms
  xdotool keydown --window "$wid" "$1"
  (sleep 0.15; xdotool keyup --window "$wid" "$1") >/dev/null 2>&1 &
}

start_window
echo "window on the title: $(idle_cpu)"
press Return  # Play: the pack chooser
press Return  # its first level
sleep 3       # past the level's banner
echo "window standing still in play: $(idle_cpu)"
echo "window, F10 to the end: $(time_to_end key_request F10)"

# A level whose water moves on every pass: a new frame at every refresh.
water_level=6
echo "$water_level" >"$root/levs/MOX First Steps/inc.val"
start_window
press Return
for _ in $(seq 2 "$water_level"); do press Right; done
press Return
sleep 3
echo "window standing still in play, water moving (level $water_level): $(idle_cpu)"
time_to_end key_request F10 >/dev/null

start_window
for _ in 1 2 3 4; do press Down; done
echo "window, Quit on the menu to the end: $(time_to_end key_request Return)"

start_window
echo "window, close button to the end: $(time_to_end close_request)"
