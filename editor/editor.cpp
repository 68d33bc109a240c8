// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/editor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/keys.h"
#include "editor/desk_events.h"
#include "editor/level_text.h"
#include "editor/palette.h"
#include "editor/test_play.h"
#include "editor/undo_history.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "gfx/text.h"
#include "level/camera.h"
#include "level/grid.h"
#include "level/level_check.h"
#include "level/renderer.h"
#include "platform/api/host_commands.h"
#include "platform/api/winuser.h"
#include "store/level_file.h"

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
constexpr int32_t kViewBottom = 200;  // the level's view; the tile and its name lie below

// What is being changed as one step of the undo history: a stroke of Soft 1 or
// Soft 2 held on the keypad, a stroke of a held mouse button.
bool keypadStroke = false;
bool pointerStroke = false;
TileCode pointerTile = TileEmpty;  // what the held button paints
int32_t strokeX = 0, strokeY = 0;  // the cell the stroke painted last
bool pointerSteers = false;        // the pointer, not the cursor keys, moved the cursor last

void SetUp() {
    pointerSteers = false;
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
        EditCell(Game.PlayerX, Game.PlayerY, tile);
        return;
    }
    if (Game.BlockMarkX <= Game.PlayerX && Game.BlockMarkY <= Game.PlayerY)
        for (int32_t x = Game.BlockMarkX; x <= Game.PlayerX; x++)
            for (int32_t y = Game.BlockMarkY; y <= Game.PlayerY; y++) EditCell(x, y, tile);
    Game.BlockMarkY = 0;
}

void EndStrokes() {
    if (keypadStroke) EndEdit();
    if (pointerStroke) EndEdit();
    keypadStroke = pointerStroke = false;
}

void HandleKeys() {
    bool placing = KeyDown(VK_F1) || KeyDown(VK_F2);
    if (placing && !keypadStroke) BeginEdit();
    if (!placing && keypadStroke) EndEdit();
    keypadStroke = placing;
    if (Latched(VK_LEFT, 4) && Game.PlayerX > 1) Game.PlayerX -= 1;
    if (Latched(VK_RIGHT, 4) && Game.PlayerX < kEditorCursorLimit) Game.PlayerX += 1;
    if (Latched(VK_UP, 4) && Game.PlayerY > 1) Game.PlayerY -= 1;
    if (Latched(VK_DOWN, 4) && Game.PlayerY < kEditorCursorLimit) Game.PlayerY += 1;
    if (KeyDown(VK_F1)) Place(Game.EditorTile);
    if (KeyDown(VK_F2)) Place(TileEmpty);
    if (KeyDown('5')) {
        EndStrokes();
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

int32_t FloorDivide(int32_t value, int32_t by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The cell under a point of the screen, through the camera as this frame drew it.
bool CellUnder(LPARAM point, int32_t& x, int32_t& y) {
    int32_t px = GET_X_LPARAM(point), py = GET_Y_LPARAM(point);
    if (px < 0 || py < 0 || px >= kScreenWidth || py >= kViewBottom) return false;
    x = Game.CameraX + FloorDivide(px + Game.CameraFineX, kTileSize);
    y = Game.CameraY + FloorDivide(py + Game.CameraFineY, kTileSize);
    return x >= 1 && x <= kEditorCursorLimit && y >= 1 && y <= kEditorCursorLimit;
}

// The cells from the stroke's last one to (x, y): a quick drag leaves no gaps.
void PaintTo(int32_t x, int32_t y) {
    int32_t steps = std::max(std::abs(x - strokeX), std::abs(y - strokeY));
    for (int32_t step = 1; step <= steps; step++)
        EditCell(strokeX + (x - strokeX) * step / steps, strokeY + (y - strokeY) * step / steps, pointerTile);
    strokeX = x;
    strokeY = y;
}

void StartStroke(int32_t x, int32_t y, TileCode tile) {
    if (!pointerStroke) BeginEdit();
    pointerStroke = true;
    pointerTile = tile;
    strokeX = x;
    strokeY = y;
    EditCell(x, y, tile);
}

void EndPointerStroke() {
    if (pointerStroke) EndEdit();
    pointerStroke = false;
}

// One notch of the wheel steps as '#' does (towards the user) or as '*' does (away).
void TurnWheel(int notches) {
    for (int notch = 0; notch != notches; notch += notches > 0 ? 1 : -1) {
        const TileInfo* entry = FindPaletteEntry(Game.EditorTile);
        TileCode nextGroup = entry ? entry->nextGroup : Game.EditorNextGroupTile;
        TileCode nextInGroup = entry ? entry->nextInGroup : Game.EditorNextTile;
        Game.EditorTile = notches > 0 ? nextGroup : nextInGroup;
    }
}

void Stylus(const DeskEvent& event) {
    int32_t x = 0, y = 0;
    bool onCell = CellUnder(event.lParam, x, y);
    if (onCell) {
        Game.PlayerX = x;
        Game.PlayerY = y;
        pointerSteers = true;
    }
    switch (event.message) {
        case WM_LBUTTONDOWN:
            if (onCell) StartStroke(x, y, Game.EditorTile);
            break;
        case WM_RBUTTONDOWN:
            if (onCell) StartStroke(x, y, TileEmpty);
            break;
        case WM_MOUSEMOVE:
            if (onCell && pointerStroke && (event.wParam & (MK_LBUTTON | MK_RBUTTON))) PaintTo(x, y);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            EndPointerStroke();
            break;
        case WM_MBUTTONDOWN:
            if (onCell && CellAt(x, y) > 0) Game.EditorTile = CellAt(x, y);
            break;
        case WM_MOUSEWHEEL:
            TurnWheel(GET_WHEEL_DELTA_WPARAM(event.wParam) / WHEEL_DELTA);
            break;
        default:
            break;
    }
}

std::string Cells(int32_t width, int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + (width * height == 1 ? " cell" : " cells");
}

// The marked block (from the mark to the cursor, either way round), or the cursor's cell.
void CopyBlock() {
    int32_t x0 = Game.PlayerX, y0 = Game.PlayerY, x1 = x0, y1 = y0;
    if (Game.BlockMarkY != 0) {
        x0 = std::min(Game.BlockMarkX, Game.PlayerX);
        x1 = std::max(Game.BlockMarkX, Game.PlayerX);
        y0 = std::min(Game.BlockMarkY, Game.PlayerY);
        y1 = std::max(Game.BlockMarkY, Game.PlayerY);
    }
    SetClipboardText(BlockAsText(x0, y0, x1, y1));
    HostNotice("Copied " + Cells(x1 - x0 + 1, y1 - y0 + 1) + " as level text");
}

// Level text at the cursor, as one step, clipped to the cells the cursor reaches.
void PasteBlock() {
    std::vector<std::string> rows;
    std::string problem;
    if (!ParseLevelText(GetClipboardText(), rows, problem)) {
        HostNotice("Not pasted: " + problem);
        return;
    }
    BeginEdit();
    for (size_t row = 0; row < rows.size(); row++)
        for (size_t column = 0; column < rows[row].size(); column++) {
            int64_t x = Game.PlayerX + static_cast<int64_t>(column), y = Game.PlayerY + static_cast<int64_t>(row);
            if (x <= kEditorCursorLimit && y <= kEditorCursorLimit)
                EditCell(static_cast<int32_t>(x), static_cast<int32_t>(y), TileFromChar(rows[row][column]));
        }
    EndEdit();
}

// The working copy as a save would write it, for the check in the background.
std::string WorkingCopyText() {
    int32_t width = 0, height = 0;
    SavedLevelSize(width, height);
    return "RuffFormat\n0\nAuthor Here\nWorking copy\n" + std::to_string(width) + "\n" + std::to_string(height) +
           "\n" + BlockAsText(0, 0, width - 1, height - 1);
}

// The static checks at once; the solver's proof, where the host runs one, comes later.
void CheckWorkingCopy() {
    LevelFaults faults = CheckLevelCells();
    if (!faults.Sound()) {
        HostNotice("Check: " + faults.Describe());
        return;
    }
    HostNotice("Check: 1 start point, " + std::to_string(faults.exits) + (faults.exits == 1 ? " exit" : " exits") +
               " and " + std::to_string(faults.spheres) + (faults.spheres == 1 ? " sphere" : " spheres") +
               ", all within reach");
    ProveInBackground(WorkingCopyText());
}

void Command(WPARAM command) {
    switch (command) {
        case CommandUndo:
            EndStrokes();
            if (!UndoEdit()) HostNotice("Nothing to undo");
            break;
        case CommandRedo:
            EndStrokes();
            if (!RedoEdit()) HostNotice("Nothing to redo");
            break;
        case CommandCopy: CopyBlock(); break;
        case CommandPaste:
            EndStrokes();
            PasteBlock();
            break;
        case CommandTestPlay:
            EndStrokes();
            BeginTestPlay();
            break;
        case CommandCheck: CheckWorkingCopy(); break;
        default: break;
    }
}

// What a desktop sent since the last frame, in order; a test-play started stops the rest.
void HandleDeskEvents() {
    for (const DeskEvent& event : TakeDeskEvents()) {
        if (Game.GameMode != ModeEditor) break;
        if (event.message == WM_COMMAND) Command(event.wParam);
        else if (event.message != WM_CHAR) Stylus(event);
    }
}
}  // namespace

void EditorFrame() {
    Game.LevelNumber = EditorLevelNumber;
    ClearFrame();
    if (Game.EditorActive == 0) SetUp();
    Game.AnimPhase += 1;
    if (Game.AnimPhase == 5) Game.AnimPhase = 1;
    // While the pointer places the cursor the view holds still, so that the
    // cell under the pointer stays the one it points at; a cursor key moves it again.
    if (KeyDown(VK_LEFT) || KeyDown(VK_RIGHT) || KeyDown(VK_UP) || KeyDown(VK_DOWN)) pointerSteers = false;
    if (!pointerSteers) {
        AimCamera();
        MoveCamera(kTileSize / 2);  // the editor glides half a cell a frame
    }
    DrawLevel(1);
    DrawMarker(Game.PlayerX, Game.PlayerY);
    if (Game.BlockMarkY != 0) DrawMarker(Game.BlockMarkX, Game.BlockMarkY);
    if (Game.KeyLatch > 0) Game.KeyLatch -= 1;
    HandleKeys();
    HandleDeskEvents();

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
