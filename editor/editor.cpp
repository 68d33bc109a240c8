#include "editor/editor.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "editor/palette.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/text.h"
#include "level/camera.h"
#include "level/grid.h"
#include "level/renderer.h"

namespace {
// The digit keys that choose a favourite tile.
struct Shortcut {
    int key;
    TileCode tile;
};
constexpr Shortcut kShortcuts[] = {{'1', TilePlatform},   {'2', TileWall},   {'3', TileLadder},
                                   {'4', TileStartPoint}, {'6', TileBatStart}, {'7', TileSphere},
                                   {'8', TileSpike},      {'9', TileExitClosed}};

constexpr int32_t kCursorStart = 14;  // column and row

void SetUp() {
    Game.EditorActive = 1;
    Game.PlayerX = kCursorStart;
    Game.PlayerY = kCursorStart;
    Game.LevelWidth = kEditorLevelSize;
    Game.LevelHeight = kEditorLevelSize;
    Game.CameraX = kEditorCameraStartX;
    Game.CameraY = 0;
    Game.EditorTile = TilePlatform;
}

void DrawMarker(int32_t x, int32_t y) {
    ScreenPoint at = CellOnScreen(x, y);
    Blit(Game.BackBuffer, at.x, at.y, kTileSize, kTileSize, Game.Pictures[kCursorPicture], Game.TransparentColour, 0,
         0);
}

// A key that waits for the shared latch, and sets it when it acts.
bool Latched(int key, int32_t latch) {
    if (!KeyDown(key) || Game.KeyLatch != 0) return false;
    Game.KeyLatch = latch;
    return true;
}

// Places a tile at the cursor, or fills the marked block with it.
void Place(TileCode tile) {
    if (Game.BlockMarkY == 0) {
        SetCell(Game.PlayerX, Game.PlayerY, tile);
        return;
    }
    if (Game.BlockMarkX <= Game.PlayerX && Game.BlockMarkY <= Game.PlayerY)
        for (int32_t x = Game.BlockMarkX; x <= Game.PlayerX; x++)
            for (int32_t y = Game.BlockMarkY; y <= Game.PlayerY; y++) SetCell(x, y, tile);
    Game.BlockMarkY = 0;
}

void HandleKeys() {
    if (Latched(VK_LEFT, 4) && Game.PlayerX > 1) Game.PlayerX -= 1;
    if (Latched(VK_RIGHT, 4) && Game.PlayerX < kEditorCursorLimit) Game.PlayerX += 1;
    if (Latched(VK_UP, 4) && Game.PlayerY > 1) Game.PlayerY -= 1;
    if (Latched(VK_DOWN, 4) && Game.PlayerY < kEditorCursorLimit) Game.PlayerY += 1;
    if (KeyDown(VK_F1)) Place(Game.EditorTile);
    if (KeyDown(VK_F2)) Place(TileEmpty);
    if (KeyDown('5')) {
        Game.MenuCursor = 2;
        Game.GameMode = ModeEditorMenu;
    }
    if (KeyDown(VK_F7)) {
        Game.BlockMarkY = Game.PlayerY;
        Game.BlockMarkX = Game.PlayerX;
    }
    for (const auto& shortcut : kShortcuts)
        if (KeyDown(shortcut.key)) Game.EditorTile = shortcut.tile;
    TileCode under = CellAt(Game.PlayerX, Game.PlayerY);
    if (KeyDown('0') && under > 0) Game.EditorTile = under;
}
}  // namespace

void EditorFrame() {
    Game.LevelNumber = EditorLevelNumber;
    ClearFrame();
    if (Game.EditorActive == 0) SetUp();
    Game.AnimPhase += 1;
    if (Game.AnimPhase == 5) Game.AnimPhase = 1;
    AimCamera();
    MoveCamera(kTileSize / 2);  // the editor glides half a cell a frame
    DrawLevel(1);
    DrawMarker(Game.PlayerX, Game.PlayerY);
    if (Game.BlockMarkY != 0) DrawMarker(Game.BlockMarkX, Game.BlockMarkY);
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;
    HandleKeys();

    DrawCell(1, 206, Game.EditorTile, 1);
    PrintText(Game.FontPicture, 10, 204, kFontCellWidth, kFontCellHeight, EditorTileName(Game.EditorTile));
    // A tile without a palette entry keeps the last tile's successors.
    if (const TileInfo* entry = FindPaletteEntry(Game.EditorTile)) {
        Game.EditorNextTile = entry->nextInGroup;
        Game.EditorNextGroupTile = entry->nextGroup;
    }
    if (Latched(VK_F8, 6)) Game.EditorTile = Game.EditorNextGroupTile;
    if (Latched(VK_F9, 6)) Game.EditorTile = Game.EditorNextTile;
    PresentFrame();
}
