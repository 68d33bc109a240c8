// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Display-shaped surfaces, clearing and presenting.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "core/game_state.h"
#include "gfx/frame.h"
#include "gfx/surface.h"
#include "platform/api/display.h"
#include "tests/support/support.h"

namespace {
// SetProperties changes state that outlives a test, so portrait is put back after each one. The
// initialiser's order is width, height, byte pitch along x, byte pitch along y, bits per pixel,
// format.
class Surfaces : public ::testing::Test {
protected:
    void TearDown() override { display::SetProperties({176, 220, 2, 352, 16, kfDirect565}); }
};

TEST_F(Surfaces, PortraitAndSidewaysLayouts) {
    // Steps are the byte pitches halved, as a pixel takes two bytes, and the offsets are those of
    // the extreme pixels from (0, 0). Portrait: 352 / 2 = 176, and the far corner is 175 + 219 *
    // 176 = 38719. Sideways: x steps by -176, so the right edge of the top row is 219 * -176 =
    // -38544 and the bottom of the first column is +175.
    struct {
        GXDisplayProperties properties;
        int32_t xStep, yStep, minOffset, maxOffset;
    } cases[] = {
        {.properties = {.cxWidth = 176, .cyHeight = 220, .cbxPitch = 2, .cbyPitch = 352, .cBPP = 16,
                        .ffFormat = kfDirect565},
         .xStep = 1, .yStep = 176, .minOffset = 0, .maxOffset = 38719},
        {.properties = {.cxWidth = 220, .cyHeight = 176, .cbxPitch = -352, .cbyPitch = 2, .cBPP = 16,
                        .ffFormat = kfDirect565},
         .xStep = -176, .yStep = 1, .minOffset = -38544, .maxOffset = 175},  // sideways
    };
    for (const auto& c : cases) {
        display::SetProperties(c.properties);
        // Built after SetProperties, because a surface takes its steps and offsets from the
        // display when it is constructed, before it has pixels.
        Surface surface;
        EXPECT_EQ(surface.XStep, c.xStep);
        EXPECT_EQ(surface.YStep, c.yStep);
        EXPECT_EQ(surface.MinOffset, c.minOffset);
        EXPECT_EQ(surface.MaxOffset, c.maxOffset);
        ASSERT_TRUE(AllocatePixels(surface));
        // Origin is pixel (0, 0), not the start of the memory. Sideways it lies 38544 pixels into
        // the buffer, so that the lowest offset falls on Buffer[0].
        EXPECT_EQ(surface.Origin, surface.Buffer - c.minOffset);
        EXPECT_TRUE(PutPixel(surface, 0, 0, 0x1234));
        EXPECT_EQ(*surface.Origin, 0x1234);
    }
}

TEST_F(Surfaces, AllocateRefusals) {
    Surface surface;
    ASSERT_TRUE(AllocatePixels(surface));
    uint16_t* first = surface.Buffer;
    // A second allocation is refused and leaves the first buffer in place, so pointers into it
    // stay good.
    EXPECT_FALSE(AllocatePixels(surface));
    EXPECT_EQ(surface.Buffer, first);
    display::SetProperties({176, 220, 3, 528, 24, 0});
    Surface deep;
    EXPECT_FALSE(AllocatePixels(deep));
    EXPECT_EQ(deep.Origin, nullptr);
}

TEST_F(Surfaces, PutPixelBounds) {
    Surface surface;
    EXPECT_FALSE(PutPixel(surface, 0, 0, 1));  // no pixels yet
    AllocatePixels(surface);
    // x = 176 gives offset 176, which is inside the buffer as pixel (0, 1). The refusal therefore
    // has to come from checking the coordinates, not the offset.
    EXPECT_FALSE(PutPixel(surface, 176, 0, 1));
    EXPECT_FALSE(PutPixel(surface, -1, 0, 1));
    EXPECT_FALSE(PutPixel(surface, 0, 220, 1));
    // The last pixel, 175 + 219 * 176 = 38719, is still within bounds.
    EXPECT_TRUE(PutPixel(surface, 175, 219, 7));
    EXPECT_EQ(surface.Origin[175 + 219 * 176], 7);
}

TEST_F(Surfaces, CopyRefusals) {
    Surface source, destination;
    EXPECT_FALSE(SurfaceCopy(destination, source));  // neither has pixels
    AllocatePixels(source);
    EXPECT_FALSE(SurfaceCopy(destination, source));  // destination has none
    AllocatePixels(destination);
    PutPixel(source, 3, 4, 0xBEEF);
    EXPECT_TRUE(SurfaceCopy(destination, source));
    EXPECT_EQ(destination.Origin[3 + 4 * 176], 0xBEEF);
    // This surface points at real pixels, so the refusal below does not come from a null Origin.
    Surface outside(destination.Origin);  // an outside address is no buffer to copy from
    EXPECT_FALSE(SurfaceCopy(destination, outside));
}

TEST_F(Surfaces, ClearAndPresentReachTheDisplay) {
    // Comes first, since the frames allocated below belong to the GameState that this replaces.
    ResetGame();
    RegisterMainWindowClass(nullptr, u"Test.Window");
    HWND window = CreateWindowExW(0, u"Test.Window", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(GXOpenDisplay(window, GX_FULLSCREEN), 1);
    AllocatePixels(Game.BlankFrame);
    AllocatePixels(Game.BackBuffer);
    // Filled with a value other than zero first, so that the zeros checked below can come only
    // from ClearFrame.
    for (int i = 0; i < 176 * 220; i++) Game.BackBuffer.Buffer[i] = 0xFFFF;
    ClearFrame();
    for (int i = 0; i < 176 * 220; i++) ASSERT_EQ(Game.BackBuffer.Buffer[i], 0) << i;
    PutPixel(Game.BackBuffer, 10, 20, 0xF800);
    PresentFrame();
    // 0xF800 has all five red bits set, and 31 of 31 widens to 0xFF. The pixel to the right must
    // stay black, which shows that the write landed on one column.
    EXPECT_EQ(display::PixelRgb(10, 20), 0xFF0000u);
    EXPECT_EQ(display::PixelRgb(11, 20), 0u);
    GXCloseDisplay();
}

// What the window takes of the display: rows from the top, compared and
// copied in one go in the usual layout, pixel by pixel in any other.
TEST_F(Surfaces, TheWindowComparesAndCopiesTheFrameInEveryLayout) {
    const GXDisplayProperties layouts[] = {
        {176, 220, 2, 352, 16, kfDirect565},
        {220, 176, -352, 2, 16, kfDirect565},  // sideways
    };
    ResetGame();
    RegisterMainWindowClass(nullptr, u"Test.Window");
    HWND window = CreateWindowExW(0, u"Test.Window", u"t", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    for (const auto& layout : layouts) {
        display::SetProperties(layout);
        ASSERT_EQ(GXOpenDisplay(window, GX_FULLSCREEN), 1);
        int width = static_cast<int>(layout.cxWidth), height = static_cast<int>(layout.cyHeight);
        auto* memory = static_cast<uint16_t*>(GXBeginDraw());
        // Pitches are in bytes and may be negative, hence the halving and signed sums. Sideways,
        // (1, 0) is memory[-176], so the pointer from GXBeginDraw is pixel (0, 0) rather than the
        // lowest address.
        auto at = [&](int x, int y) -> uint16_t& { return memory[x * (layout.cbxPitch / 2) + y * (layout.cbyPitch / 2)]; };
        // One step along x, one along y and the far corner: swapped axes or a wrong sign would put
        // at least one of them elsewhere in the frame.
        at(1, 0) = 0x0001;
        at(0, 1) = 0x0002;
        at(width - 1, height - 1) = 0x0003;
        GXEndDraw();

        std::vector<uint16_t> frame(display::PixelCount());
        ASSERT_EQ(frame.size(), static_cast<size_t>(width * height));
        display::CopyTo(frame.data());
        EXPECT_EQ(frame, display::Snapshot());
        // The frame is packed as x + y * width whatever the display's pitches, so (0, 1) is at 176
        // in portrait and at 220 sideways.
        EXPECT_EQ(frame[1], 0x0001);
        EXPECT_EQ(frame[width], 0x0002);
        EXPECT_EQ(frame.back(), 0x0003);
        EXPECT_TRUE(display::Shows(frame.data()));

        GXBeginDraw();
        at(width - 1, height - 1) = 0x0004;  // the frame's last pixel alone differs
        GXEndDraw();
        EXPECT_FALSE(display::Shows(frame.data()));

        GXCloseDisplay();
        EXPECT_FALSE(display::Shows(frame.data()));  // a closed display shows nothing
        // The frame still holds the old picture here, so the copy has to write zeros over all of
        // it, not leave it untouched.
        display::CopyTo(frame.data());
        EXPECT_EQ(frame, std::vector<uint16_t>(frame.size(), 0));
    }
}
}  // namespace
