#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Moxtrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds SDL2, SDL2_mixer and libxmp for the web with emcc, from Debian's
# source packages (emscripten's own ports would download at build time), into
# PREFIX (by default build-web-libs/prefix). A library already built from the
# same source version is kept: the next build starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=${1:-$root/build-web-libs}
prefix=$work/prefix
jobs=${MOXTREL_JOBS:-$(nproc)}
# The acorn that Debian's emscripten needs is where Debian's node finds it.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
mkdir -p "$work/src" "$prefix"

# apt-get source needs the source package lists: turn them on where they are off.
source_lists() {
  apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources && return
  if [ "$(id -u)" -ne 0 ]; then
    echo "web_libs: the source package lists are off; as root, add a deb-src line and run apt-get update" >&2
    exit 1
  fi
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    > /etc/apt/sources.list.d/moxtrel-sources.sources
  apt-get update -qq
}

# Unpacks (with Debian's patches) the source package of this binary package,
# and prints its folder.
unpack() {
  local package=$1 version folder
  version=$(dpkg-query -W -f='${source:Version}' "$package")
  folder=$(find "$work/src" -maxdepth 1 -name "$2-[0-9]*" -type d | head -n1)
  if [ -z "$folder" ] || [ "$(cat "$folder/.moxtrel-version" 2>/dev/null)" != "$version" ]; then
    source_lists
    rm -rf "$work/src/$2"-[0-9]*
    (cd "$work/src" && apt-get source -qq "$package=$version" >/dev/null 2>&1 ||
      apt-get source -qq "$package" >/dev/null)
    folder=$(find "$work/src" -maxdepth 1 -name "$2-[0-9]*" -type d | head -n1)
    echo "$version" > "$folder/.moxtrel-version"
  fi
  echo "$folder"
}

# Builds one library unless the same source was built before.
built() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$2" ]; }

xmp=$(unpack libxmp-dev libxmp)
if ! built xmp "$(cat "$xmp/.moxtrel-version")"; then
  (cd "$xmp" && emconfigure ./configure -q --host=wasm32-unknown-emscripten --prefix="$prefix" \
      --disable-shared --enable-static >/dev/null &&
    emmake make -s -j"$jobs" >/dev/null && emmake make -s install >/dev/null && make -s distclean >/dev/null)
  cp "$xmp/.moxtrel-version" "$prefix/.built-xmp"
fi

sdl=$(unpack libsdl2-dev libsdl2)
if ! built sdl "$(cat "$sdl/.moxtrel-version")"; then
  # No threads: the page runs from plain static files, without the headers shared memory needs.
  emcmake cmake -S "$sdl" -B "$work/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$work/sdl2" -j"$jobs" >/dev/null
  cmake --install "$work/sdl2" >/dev/null
  cp "$sdl/.moxtrel-version" "$prefix/.built-sdl"
fi

mixer=$(unpack libsdl2-mixer-dev libsdl2-mixer)
if ! built mixer "$(cat "$mixer/.moxtrel-version")"; then
  # Only WAV effects are played through the mixer: the songs go through libxmp.
  emcmake cmake -S "$mixer" -B "$work/mixer" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON >/dev/null
  cmake --build "$work/mixer" -j"$jobs" >/dev/null
  cmake --install "$work/mixer" >/dev/null
  cp "$mixer/.moxtrel-version" "$prefix/.built-mixer"
fi
echo "$prefix"
