/*
 * Holds the display memory in one shared state and lets the game draw straight into it between
 * GXBeginDraw and GXEndDraw. GXOpenDisplay sizes that memory from the pitches, so the properties
 * must be set before it. The lock stays held for the whole of a drawing, which makes PixelRgb and
 * Snapshot wait until it is finished. GXEndDraw releases it and then tells the back end that a
 * frame is there.
 */
#include "display.h"

#include <mutex>

#include "aygshell.h"
#include "backend.h"

namespace {
struct DisplayState {
    GXDisplayProperties properties{176, 220, 2, 352, 16, kfDirect565};
    bool unavailable = false;
    bool open = false;
    std::vector<uint16_t> memory;
    // Word offset of the lowest pixel in memory, counted from pixel 0, 0: zero, or negative when a
    // pitch is negative.
    long minOffset = 0;
    std::mutex lock;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Offset range of the display memory, as the pitches lay it out.
void Layout(const GXDisplayProperties& p, long& minOffset, long& maxOffset) {
    // Pitches are in bytes and may be negative; halved, they count 16-bit words. The default
    // reaches from 0 to 175 + 219 * 176 = 38719. With a row pitch of -352 the range is -38544 to
    // 175, which is 38720 words again.
    long xStep = p.cbxPitch >> 1, yStep = p.cbyPitch >> 1;
    minOffset = maxOffset = 0;
    long across = static_cast<long>(p.cxWidth - 1) * xStep;
    long down = static_cast<long>(p.cyHeight - 1) * yStep;
    (xStep < 0 ? minOffset : maxOffset) += across;
    (yStep < 0 ? minOffset : maxOffset) += down;
}

// Address of pixel 0, 0, from which x and y steps of either sign stay inside the memory.
uint16_t* Origin(DisplayState& s) { return s.memory.data() - s.minOffset; }
}  // namespace

namespace display {
void SetProperties(const GXDisplayProperties& properties) { State().properties = properties; }
void SetUnavailable(bool unavailable) { State().unavailable = unavailable; }

// Gives black for a point outside the display, or while the display is closed.
uint32_t PixelRgb(int x, int y) {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.open || x < 0 || y < 0 || x >= static_cast<int>(s.properties.cxWidth) ||
        y >= static_cast<int>(s.properties.cyHeight))
        return 0;
    uint16_t v = Origin(s)[x * (s.properties.cbxPitch >> 1) + y * (s.properties.cbyPitch >> 1)];
    uint32_t r, g, b;
    if (s.properties.ffFormat & kfDirect565) {
        r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated at the bottom, so that full strength becomes 255: 63 gives 252
        // | 3. The 5-bit channels do the same, 31 giving 248 | 7.
        g = (g << 2) | (g >> 4);
    } else {
        r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        g = (g << 3) | (g >> 2);
    }
    r = (r << 3) | (r >> 2);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

// Rows come out from the top, whatever the pitches. The words keep the display's own pixel format,
// and a closed display gives zeros.
std::vector<uint16_t> Snapshot() {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    std::vector<uint16_t> pixels(static_cast<size_t>(s.properties.cxWidth) * s.properties.cyHeight, 0);
    if (!s.open) return pixels;
    for (DWORD y = 0; y < s.properties.cyHeight; y++)
        for (DWORD x = 0; x < s.properties.cxWidth; x++)
            pixels[y * s.properties.cxWidth + x] =
                Origin(s)[static_cast<long>(x) * (s.properties.cbxPitch >> 1) +
                          static_cast<long>(y) * (s.properties.cbyPitch >> 1)];
    return pixels;
}
}  // namespace display

int GXOpenDisplay(HWND window, DWORD) {
    DisplayState& s = State();
    if (!window || s.unavailable) return 0;
    std::lock_guard<std::mutex> guard(s.lock);
    long maxOffset;
    Layout(s.properties, s.minOffset, maxOffset);
    // Opening clears the display to black and may move the memory, so a pointer from an earlier
    // GXBeginDraw no longer holds.
    s.memory.assign(static_cast<size_t>(maxOffset - s.minOffset + 1), 0);
    s.open = true;
    return 1;
}

int GXOpenInput() { return State().unavailable ? 0 : 1; }

GXDisplayProperties GXGetDisplayProperties() { return State().properties; }

void* GXBeginDraw() {
    DisplayState& s = State();
    if (!s.open) return nullptr;
    // Stays locked after the return. The same thread must call GXEndDraw, and until then must not
    // call PixelRgb, Snapshot or GXCloseDisplay, which take this lock too.
    s.lock.lock();
    return Origin(s);
}

int GXEndDraw() {
    DisplayState& s = State();
    if (!s.open) return 0;
    s.lock.unlock();
    // Comes after the unlock, so that the back end can take a Snapshot from inside this call.
    CurrentBackend().FramePresented();
    return 1;
}

int GXCloseDisplay() {
    DisplayState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // The memory stays allocated; the flag alone makes readers see black.
    s.open = false;
    return 1;
}

int GXCloseInput() { return 1; }

BOOL SHFullScreen(HWND window, DWORD) { return window ? TRUE : FALSE; }
