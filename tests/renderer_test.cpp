// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing tiles and the level through the camera.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/picture.h"
#include "level/grid.h"
#include "level/renderer.h"
#include "platform/api/wingdi.h"
#include "platform/api/winuser.h"
#include "tests/support/support.h"

namespace {
class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        AllocatePixels(Game.BlankFrame);
        AllocatePixels(Game.BackBuffer);
        // Every tile picture a distinct flat colour, so a drawn cell shows which picture it is.
        for (int n = 100; n < 176; n++) {
            auto* picture = static_cast<Picture*>(std::calloc(1, sizeof(Picture)));
            picture->Width = picture->Height = 8;
            picture->Pixels = static_cast<uint16_t*>(std::malloc(128));
            for (int i = 0; i < 64; i++) picture->Pixels[i] = static_cast<uint16_t>(n);
            Game.Pictures[n] = picture;
        }
    }
    void TearDown() override {
        for (auto& picture : Game.Pictures) FreePicture(picture), picture = nullptr;
    }
    uint16_t At(int x, int y) { return Game.BackBuffer.Origin[x + y * 176]; }
};

TEST_F(Renderer, PicturesByCodeModeAndPhase) {
    struct {
        TileCode code;
        int editor, phase;
        uint16_t want;
    } cases[] = {
        {TilePlatform, 0, 1, 118}, {TileFlipFloor, 0, 1, 118}, {TileFlipSlide, 0, 1, 154}, {TileSlideRight, 0, 1, 154},
        {TileStartPoint, 0, 1, 0},  {TileStartPoint, 1, 1, 108}, {TileBatBlocker, 0, 1, 0}, {TileBatBlocker, 1, 1, 169},
        {TileWater, 0, 3, 161},     {TileTravelatorLeft, 0, 4, 145}, {TileTravelatorRight, 0, 1, 146},
        {TileLift, 0, 2, 151},      {TileWater, 0, 0, 0},        {TileRockStart, 0, 1, 165}, {TileBatStart, 1, 1, 115},
        {TileEmpty, 1, 1, 0},       {5, 1, 1, 0},                {200, 1, 1, 0},
    };
    for (const auto& c : cases) {
        ClearFrame();
        Game.AnimPhase = c.phase;
        DrawCell(40, 40, c.code, c.editor);
        EXPECT_EQ(At(43, 43), c.want) << c.code << " editor " << c.editor << " phase " << c.phase;
    }
}

TEST_F(Renderer, TheLevelAsTheFullWalkDrawsIt) {
    for (int x = 0; x < 150; x++)
        for (int y = 0; y < 167; y++) Game.LevelCells[CellIndex(x, y)] = (x + y) % 2 ? TileWall : TileSphere;
    // The reference: every cell of columns and rows 1 to 150 with the window test.
    Surface reference;
    AllocatePixels(reference);
    for (int camera : {-27, -21, -3, 0, 5, 130, 140}) {
        for (int fine : {-4, 0, 4}) {
            Game.CameraX = camera;
            Game.CameraY = camera / 2;
            Game.CameraFineX = fine;
            Game.CameraFineY = -fine;
            ClearFrame();
            SurfaceCopy(reference, Game.BlankFrame);
            for (int x = 1; x <= 150; x++)
                for (int y = 1; y <= 150; y++) {
                    int sx = (x - Game.CameraX) * 8 - Game.CameraFineX, sy = (y - Game.CameraY) * 8 - Game.CameraFineY;
                    if (sx >= -8 && sx <= 180 && sy >= -8 && sy <= 200) {
                        int picture = Game.LevelCells[CellIndex(x, y)] == TileWall ? 109 : 112;
                        Blit(reference, sx, sy, 8, 8, Game.Pictures[picture], 0, 0, 0);
                    }
                }
            DrawLevel(0);
            ASSERT_EQ(std::memcmp(reference.Buffer, Game.BackBuffer.Buffer, 176 * 220 * 2), 0)
                << "camera " << camera << " fine " << fine;
        }
    }
}

// The view of a level of the whole grid scrolls down to row 165: the rows below 150
// are drawn for such a level, and never for one that ends above them.
TEST_F(Renderer, ALevelOfTheWholeGridIsDrawnToItsLastRow) {
    for (auto& cell : Game.LevelCells) cell = TileWall;
    Game.CameraX = 0;
    Game.CameraY = 141;  // the view's bottom for a level 166 rows tall
    const int rowBelow150 = (160 - Game.CameraY) * 8 + 3;
    const int row150 = (150 - Game.CameraY) * 8 + 3;
    for (int height : {166, 150, 120}) {
        Game.LevelHeight = height;
        ClearFrame();
        DrawLevel(0);
        EXPECT_EQ(At(20, row150), 109) << height;
        EXPECT_EQ(At(20, rowBelow150), height == 166 ? 109 : 0) << height;
    }
}

TEST_F(Renderer, NothingShowsBeforeTheScrollReachesColumnOne) {
    for (auto& cell : Game.LevelCells) cell = TileWall;
    Game.CameraX = -27;
    ClearFrame();
    DrawLevel(0);
    for (int i = 0; i < 176 * 220; i++) ASSERT_EQ(Game.BackBuffer.Buffer[i], 0);
    Game.CameraX = -21;  // column 1 lands at x 176: visited, and clipped away
    DrawLevel(0);
    for (int i = 0; i < 176 * 220; i++) ASSERT_EQ(Game.BackBuffer.Buffer[i], 0);
    Game.CameraX = -20;
    DrawLevel(0);
    EXPECT_EQ(At(168, 8), 109);
}
// The shipped tile pictures, as the renderer draws them.
class ShippedArt : public Renderer {
protected:
    void SetUp() override {
        Renderer::SetUp();
        for (int n = 100; n < 176; n++) {
            FreePicture(Game.Pictures[n]);
            HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(n));
            Game.Pictures[n] = PictureFromBitmap(Game.BackBuffer, bitmap);
            DeleteObject(bitmap);
        }
    }
    using Cell = std::vector<uint16_t>;  // 8 by 8, rows from the top
    Cell Drawn(TileCode code, int phase) {
        ClearFrame();
        Game.AnimPhase = phase;
        DrawCell(0, 0, code, 0);
        Cell cell(64);
        for (int i = 0; i < 64; i++) cell[i] = At(i % 8, i / 8);
        return cell;
    }
};

TEST_F(ShippedArt, AnimationsShowFourFramesMovingOneWay) {
    struct {
        TileCode code;
        int dx, dy;  // where each frame moves the last one's pattern; 0, 0 for a shimmer in place
    } animations[] = {
        {TileTravelatorLeft, -1, 0}, {TileTravelatorRight, 1, 0}, {TileLift, 0, -1}, {TileWater, 0, 0}};
    for (const auto& a : animations) {
        Cell frames[4];
        for (int k = 0; k < 4; k++) frames[k] = Drawn(a.code, k + 1);
        for (int k = 0; k < 4; k++) {
            for (int j = 0; j < k; j++) EXPECT_NE(frames[j], frames[k]) << a.code << " phases " << j + 1 << ", " << k + 1;
            if (a.dx == 0 && a.dy == 0) continue;
            const Cell &from = frames[k], &to = frames[(k + 1) % 4];
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                    ASSERT_EQ(to[y * 8 + x], from[((y - a.dy) & 7) * 8 + ((x - a.dx) & 7)])
                        << a.code << " phase " << k + 1 << " to the next, pixel " << x << ", " << y;
        }
    }
}

TEST_F(ShippedArt, SwitchLeversLeanAsTheirNamesSay) {
    struct {
        TileCode code;
        int lean;  // -1: the knob stands left of the base, +1: right of it
    } switches[] = {{TileDoorSwitchOn, -1}, {TileDoorSwitchOff, 1}, {TileFloorSwitchOn, -1}, {TileFloorSwitchOff, 1}};
    // The mean column of the drawn pixels of rows first to last.
    auto middle = [](const Cell& cell, int first, int last) {
        int sum = 0, count = 0;
        for (int y = first; y <= last; y++)
            for (int x = 0; x < 8; x++)
                if (cell[y * 8 + x]) sum += x, count++;
        return count ? static_cast<double>(sum) / count : -1.0;
    };
    for (const auto& s : switches) {
        Cell cell = Drawn(s.code, 1);
        double knob = middle(cell, 0, 1), base = middle(cell, 5, 7);
        ASSERT_GE(knob, 0) << s.code;
        ASSERT_GE(base, 0) << s.code;
        EXPECT_EQ(knob < base ? -1 : 1, s.lean) << s.code << ": knob at " << knob << ", base at " << base;
    }
}
}  // namespace
