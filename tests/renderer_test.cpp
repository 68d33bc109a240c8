// Drawing tiles and the level through the camera.
#include <gtest/gtest.h>

#include <cstring>

#include "core/GameState.h"
#include "gfx/Blit.h"
#include "gfx/Frame.h"
#include "level/Grid.h"
#include "level/Renderer.h"
#include "platform/wingdi.h"
#include "platform/winuser.h"
#include "support/Support.h"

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
}  // namespace
