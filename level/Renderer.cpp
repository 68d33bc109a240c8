#include "Renderer.h"

#include <algorithm>

#include "app/GameState.h"
#include "gfx/Blit.h"

namespace {
constexpr int32_t kWindowLeft = -8, kWindowRight = 180, kWindowTop = -8, kWindowBottom = 200;

// The first and last cell whose position camera·8-offset lands in [low, high].
int32_t FirstVisible(int32_t camera, int32_t fine, int32_t low) {
    int32_t offset = low + fine;  // cell·8 must be at least this
    return camera + (offset >= 0 ? (offset + 7) / 8 : -(-offset / 8));
}

int32_t LastVisible(int32_t camera, int32_t fine, int32_t high) {
    int32_t offset = high + fine;
    return camera + (offset >= 0 ? offset / 8 : -((-offset + 7) / 8));
}
}  // namespace

bool InViewWindow(int32_t screenX, int32_t screenY) {
    return screenX >= kWindowLeft && screenX <= kWindowRight && screenY >= kWindowTop && screenY <= kWindowBottom;
}

void DrawCell(int32_t screenX, int32_t screenY, TileCode code, int32_t editorMode) {
    const TileInfo* tile = FindTile(code);
    if (!tile || code == TileEmpty) return;
    if (tile->editorOnly && editorMode != 1) return;
    int picture = tile->pictures[0];
    if (tile->pictures[1] != 0) {
        if (Game.AnimPhase < 1 || Game.AnimPhase > 4) return;
        picture = tile->pictures[Game.AnimPhase - 1];
    }
    Blit(Game.BackBuffer, screenX, screenY, 8, 8, Game.Pictures[picture], Game.TransparentColour, 0, 0);
}

void DrawLevel(int32_t editorMode) {
    // With no surface to draw into (a tool playing without a display) every blit would do nothing.
    if (!Game.BackBuffer.Origin) return;
    // Only the cells whose position lies in the view window are visited:
    // the same cells, in the same column-by-column order, as a walk over all
    // of columns and rows 1 to 150 with the window test.
    int32_t firstX = std::max(1, FirstVisible(Game.CameraX, Game.CameraFineX, kWindowLeft));
    int32_t lastX = std::min(150, LastVisible(Game.CameraX, Game.CameraFineX, kWindowRight));
    int32_t firstY = std::max(1, FirstVisible(Game.CameraY, Game.CameraFineY, kWindowTop));
    int32_t lastY = std::min(150, LastVisible(Game.CameraY, Game.CameraFineY, kWindowBottom));
    for (int32_t x = firstX; x <= lastX; x++) {
        int32_t screenX = (x - Game.CameraX) * 8 - Game.CameraFineX;
        for (int32_t y = firstY; y <= lastY; y++) {
            int32_t screenY = (y - Game.CameraY) * 8 - Game.CameraFineY;
            DrawCell(screenX, screenY, Game.LevelCells[CellIndex(x, y)], editorMode);
        }
    }
}
