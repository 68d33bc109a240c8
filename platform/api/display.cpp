// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/display.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/api/aygshell.h"
#include "platform/api/current_backend.h"

namespace {
// The one display, shared by the drawing calls and the readers in namespace display. The lock is
// held from GXBeginDraw to GXEndDraw, so a reader waits for a finished frame. Properties must be
// in place before GXOpenDisplay, which sizes the memory from them.
struct DisplayState {
    GXDisplayProperties properties{176, 220, 2, 352, 16, kfDirect565};
    bool unavailable = false;
    bool open = false;
    std::vector<uint16_t> memory;
    // Where the lowest address lies, in pixels from pixel 0, 0: zero or negative.
    long minOffset = 0;
    std::mutex lock;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Offset range of the display memory, as the pitches lay it out.
void Layout(const GXDisplayProperties& p, long& minOffset, long& maxOffset) {
    // Pitches count bytes and offsets count 16-bit pixels, hence the halving. By default the steps
    // are 1 and 176, and maxOffset is 175 + 219 * 176 = 38719.
    long xStep = p.cbxPitch >> 1, yStep = p.cbyPitch >> 1;
    minOffset = maxOffset = 0;
    // A negative pitch extends the range below pixel 0, 0 instead: with cbyPitch at -352,
    // minOffset is -38544 and maxOffset 175.
    long across = static_cast<long>(p.cxWidth - 1) * xStep;
    long down = static_cast<long>(p.cyHeight - 1) * yStep;
    (xStep < 0 ? minOffset : maxOffset) += across;
    (yStep < 0 ? minOffset : maxOffset) += down;
}

// Pixel 0, 0, which is not the start of the memory when a pitch is negative.
uint16_t* Origin(DisplayState& s) { return s.memory.data() - s.minOffset; }

size_t FramePixels(const GXDisplayProperties& p) { return static_cast<size_t>(p.cxWidth) * p.cyHeight; }

// The phone's usual layout: rows from the top, one after another, so the
// memory already is the frame as the window shows it.
bool RowsInOrder(const GXDisplayProperties& p) {
    return p.cbxPitch == static_cast<LONG>(sizeof(uint16_t)) &&
           p.cbyPitch == static_cast<LONG>(p.cxWidth * sizeof(uint16_t));
}

// The pixel at x, y of the open display, where the pitches place it.
uint16_t At(DisplayState& s, DWORD x, DWORD y) {
    // x and y are made signed first, so that a negative pitch steps backwards.
    return Origin(s)[static_cast<long>(x) * (s.properties.cbxPitch >> 1) +
                     static_cast<long>(y) * (s.properties.cbyPitch >> 1)];
}

// The open display's pixels, rows from the top, into pixels.
void CopyFrame(DisplayState& s, uint16_t* pixels) {
    // The caller holds the lock, the display is open, and pixels has room for FramePixels entries;
    // FrameEquals asks the same.
    const GXDisplayProperties& p = s.properties;
    if (RowsInOrder(p)) {
        std::memcpy(pixels, Origin(s), FramePixels(p) * sizeof(uint16_t));
        return;
    }
    for (DWORD y = 0; y < p.cyHeight; y++)
        for (DWORD x = 0; x < p.cxWidth; x++) pixels[y * p.cxWidth + x] = At(s, x, y);
}

bool FrameEquals(DisplayState& s, const uint16_t* pixels) {
    const GXDisplayProperties& p = s.properties;
    if (RowsInOrder(p)) return std::memcmp(Origin(s), pixels, FramePixels(p) * sizeof(uint16_t)) == 0;
    for (DWORD y = 0; y < p.cyHeight; y++)
        for (DWORD x = 0; x < p.cxWidth; x++)
            if (pixels[y * p.cxWidth + x] != At(s, x, y)) return false;
    return true;
}
}  // namespace

namespace display {
void SetProperties(const GXDisplayProperties& properties) { State().properties = properties; }
void SetUnavailable(bool unavailable) { State().unavailable = unavailable; }

// Gives 0, the same as black, for a closed display or a point outside it.
uint32_t PixelRgb(int x, int y) {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.open || x < 0 || y < 0 || x >= static_cast<int>(s.properties.cxWidth) ||
        y >= static_cast<int>(s.properties.cyHeight))
        return 0;
    uint16_t v = At(s, static_cast<DWORD>(x), static_cast<DWORD>(y));
    uint32_t r, g, b;
    if (s.properties.ffFormat & kfDirect565) {
        r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated at the bottom so that full strength becomes 255: 63 gives 252
        // | 3, and for the 5-bit channels 31 gives 248 | 7.
        g = (g << 2) | (g >> 4);
    } else {
        r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        g = (g << 3) | (g >> 2);
    }
    r = (r << 3) | (r >> 2);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

size_t PixelCount() { return FramePixels(State().properties); }

// Takes no lock itself, because CopyTo does and a thread cannot lock this mutex twice.
std::vector<uint16_t> Snapshot() {
    std::vector<uint16_t> pixels(PixelCount());
    CopyTo(pixels.data());
    return pixels;
}

bool Shows(const uint16_t* pixels) {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // open is tested first: before the first opening the memory is empty and there is nothing to
    // compare.
    return s.open && FrameEquals(s, pixels);
}

void CopyTo(uint16_t* pixels) {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.open) CopyFrame(s, pixels);
    else std::fill(pixels, pixels + FramePixels(s.properties), 0);
}
}  // namespace display

int GXOpenDisplay(HWND window, DWORD) {
    DisplayState& s = State();
    if (!window || s.unavailable) return 0;
    std::lock_guard<std::mutex> guard(s.lock);
    long maxOffset;
    Layout(s.properties, s.minOffset, maxOffset);
    // Both ends of the range are pixels in use, hence the + 1. Opening again also clears the
    // display to black.
    s.memory.assign(static_cast<size_t>(maxOffset - s.minOffset + 1), 0);
    s.open = true;
    return 1;
}

int GXOpenInput() { return State().unavailable ? 0 : 1; }

GXDisplayProperties GXGetDisplayProperties() { return State().properties; }

void* GXBeginDraw() {
    DisplayState& s = State();
    if (!s.open) return nullptr;
    // The lock stays held after the return. The same thread must call GXEndDraw before another
    // GXBeginDraw, GXCloseDisplay or any of the readers, or it would wait for itself.
    s.lock.lock();
    return Origin(s);
}

int GXEndDraw() {
    DisplayState& s = State();
    if (!s.open) return 0;
    // Unlocked before the back end is told, so that FramePresented can itself read the frame
    // through display::Snapshot.
    s.lock.unlock();
    CurrentBackend().FramePresented();
    return 1;
}

int GXCloseDisplay() {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // The memory is kept; clearing the flag is enough for readers to see black and for GXBeginDraw
    // to give null.
    s.open = false;
    return 1;
}

int GXCloseInput() { return 1; }

BOOL SHFullScreen(HWND window, DWORD) { return window ? TRUE : FALSE; }
