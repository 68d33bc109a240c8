// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/level_file.h"

#include <algorithm>
#include <cstring>

#include "core/game_modes.h"
#include "core/game_state.h"
#include "core/geometry.h"
#include "core/strings.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/crt.h"
#include "platform/api/failure.h"
#include "platform/api/winbase.h"
#include "store/debug_log.h"
#include "store/level_index.h"
#include "store/progress.h"
#include "store/text_file.h"

namespace {
// A saved level is at least one screen of cells, and its size counts the
// cells of columns and rows 1 to 144 only; two are added to what they reach.
constexpr int32_t kLeastSavedColumns = kScreenWidth / kTileSize, kLeastSavedRows = kScreenHeight / kTileSize;
constexpr int32_t kLastSavedCell = 144;
constexpr int32_t kSavedMargin = 2;

bool OpenLevelForReading() {
    Game.LevelFile = ce::fopen(Game.LevelPath, "rt");
    return Game.LevelFile != nullptr;
}

// What a save that fails means for the player, told with its reason.
constexpr const char* kSaveFailedOutcome = "the level is still open in the editor";

bool OpenLevelForWriting() {
    Game.LevelFile = BeginReplace(Game.LevelPath, kSaveFailedOutcome);
    return Game.LevelFile != nullptr;
}

// The run ends on a level that cannot be opened: said with the file, or with
// the index when it gave no file for the slot.
void ReportUnopenedLevel() {
    if (Game.LevelPath[0] == 0) ReportEndingFailure(Game.LevelIndexPath, "gives no level file for the level chosen");
    else ReportEndingFailure(Game.LevelPath, FailureReason("cannot be opened").c_str());
}

void CopyLine(char* target, size_t size) { CopyText(target, size, Game.LineBuffer); }

// A cell as the loader reads it: stored, and counted where it starts something.
void LoadCell(int32_t x, int32_t y, TileCode code) {
    // A cell of the last row beyond the grid's cells is not stored and has no effect.
    if (x + kGridWidth * y > kGridCells - 1) return;
    SetCell(x, y, code);
    if (code == TileStartPoint) {
        Game.PlayerX = x;
        Game.PlayerY = y;
    } else if (code == TileSphere) {
        Game.SpheresTotal++;
    } else if (code == TileRockStart || code == TileBatStart) {
        if (Game.MoverCount < kMaxMovers) Game.MoverCount++;
        bool bat = code == TileBatStart;
        Game.Movers[Game.MoverCount] = Mover{x, y, bat ? 1 : 0, bat ? 1 : 0, 0, bat ? MoverBat : MoverRock};
    }
}

// What a load and a save both reset: the counters, the view, and the conveyors'
// clock set well in the past so that their first step comes at once.
void ResetPlayState() {
    Game.SpheresTotal = 0;
    Game.SpheresTaken = 0;
    Game.MoverCount = 0;
    Game.ViewSettled = 0;
    Game.StepClock = static_cast<int32_t>(GetTickCount()) - 1000;
}

bool saveWritten = false;

void SetSavedSize() { SavedLevelSize(Game.LevelWidth, Game.LevelHeight); }

// Both end in play, or back in the editor when it was set up.
void LeaveLevelFile() {
    Game.GameMode = Game.EditorActive == 1 ? ModeEditor : ModePlay;
    Game.EditorActive = 0;
    Game.CameraX = kLoadCameraStartX;
    Game.CameraY = 0;
}
}  // namespace

void LoadLevel() {
    CopyPath(Game.LevelPath, Game.MyLevelsFolder);
    AppendPath(Game.LevelPath, "Editmode");
    if (Game.LevelNumber < EditorLevelNumber) {
        LookUpLevel(Game.CurrentPack, Game.LevelNumber);
        if (Game.LevelNumber > Game.Levtop) {
            Game.Levtop = Game.LevelNumber;
            WriteProgress();
        }
    }
    if (Game.LevelNumber == EditorLevelNumber) AppendPath(Game.LevelPath, ".txt");
    LogText("About to load level : ", 0);
    LogText(Game.LevelPath, 0);
    if (!OpenLevelForReading()) {
        Game.QuitRequested = 1;
        ReportUnopenedLevel();
        return;
    }
    Game.ExitOpened = 0;
    // Columns and rows 0 to 150 are cleared.
    Game.LevelWidth = kGridWidth;
    Game.LevelHeight = kGridWidth;
    for (int32_t x = 0; x <= kGridWidth; x++)
        for (int32_t y = 0; y <= kGridWidth; y++) SetCell(x, y, TileEmpty);

    ReadLine(Game.LevelFile);
    if (IsCurrentLayout(Game.LineBuffer)) {
        ReadLine(Game.LevelFile);
        ReadLine(Game.LevelFile);
        CopyLine(Game.LevelAuthor, sizeof(Game.LevelAuthor));
        ReadLine(Game.LevelFile);
        CopyLine(Game.LevelName, sizeof(Game.LevelName));
    } else {
        CopyLine(Game.LevelName, sizeof(Game.LevelName));
    }
    // The declared size is kept within the grid, so that nothing sweeps, aims
    // or steps over more cells than it holds, whatever a header says.
    ReadLine(Game.LevelFile);
    Game.LevelWidth = std::clamp(ReadNumber(Game.LineBuffer), 0, kGridWidth);
    ReadLine(Game.LevelFile);
    Game.LevelHeight = std::clamp(ReadNumber(Game.LineBuffer), 0, kGridRows);

    ResetPlayState();
    // A fresh attempt does not begin by wearing the cell the last one left.
    Game.PrevCellX = 0;
    Game.PrevCellY = 0;

    for (int32_t y = 0; y < Game.LevelHeight; y++) {
        ReadLine(Game.LevelFile);
        size_t length = std::strlen(Game.LineBuffer);
        for (int32_t x = 0; x < Game.LevelWidth; x++)
            LoadCell(x, y, static_cast<size_t>(x) < length ? TileFromChar(Game.LineBuffer[x]) : TileEmpty);
    }
    ce::fclose(Game.LevelFile);
    Game.LevelFile = nullptr;

    Game.NameBannerX = 50;
    LeaveLevelFile();
}

void SaveLevel() {
    CopyPath(Game.LevelPath, Game.MyLevelsFolder);
    if (Game.LevelNumber < EditorLevelNumber) {
        AppendPath(Game.LevelPath, Game.LevelName);
        AppendPath(Game.LevelPath, ".lev");
    }
    if (Game.LevelNumber == EditorLevelNumber) AppendPath(Game.LevelPath, "Editmode.txt");
    LogText("Saving Level", 1);
    LogText(Game.LevelPath, 0);
    // A save that fails is said (by the writer) and changes nothing: the game
    // goes on with the level in memory, and the old file stays.
    saveWritten = false;
    if (!OpenLevelForWriting()) return;
    Game.ExitOpened = 0;
    SetSavedSize();

    FILE* file = Game.LevelFile;
    ce::fprintf(file, "RuffFormat\n%d\nAuthor Here\n%s\n%d\n%d\n", Game.DifficultyScore, Game.LevelName,
                Game.LevelWidth, Game.LevelHeight);
    ResetPlayState();
    // A row is written whole: its cells and its line end.
    char row[kLastSavedCell + kSavedMargin + 2];
    for (int32_t y = 0; y < Game.LevelHeight; y++) {
        int32_t x = 0;
        for (; x < Game.LevelWidth; x++) {
            TileCode code = CellAt(x, y);
            row[x] = CharFromTile(code);
            if (code == TileSphere) Game.SpheresTotal++;
        }
        row[x] = '\n';
        row[x + 1] = 0;
        ce::fputs(row, file);
    }
    // A file that could not be written whole leaves the old one in place.
    saveWritten = FinishReplace(file, Game.LevelPath, kSaveFailedOutcome);
    Game.LevelFile = nullptr;
    LeaveLevelFile();
}

bool LastSaveWritten() { return saveWritten; }

void SavedLevelSize(int32_t& width, int32_t& height) {
    int32_t columns = kLeastSavedColumns, rows = kLeastSavedRows;
    for (int32_t x = 1; x <= kLastSavedCell; x++)
        for (int32_t y = 1; y <= kLastSavedCell; y++)
            if (CellAt(x, y) != TileEmpty) {
                if (x > columns) columns = x;
                if (y > rows) rows = y;
            }
    width = columns + kSavedMargin;
    height = rows + kSavedMargin;
}

void PlayLevelInGrid() {
    SetSavedSize();
    Game.ExitOpened = 0;
    ResetPlayState();
    Game.PrevCellX = 0;
    Game.PrevCellY = 0;
    for (int32_t y = 0; y < Game.LevelHeight; y++)
        for (int32_t x = 0; x < Game.LevelWidth; x++) LoadCell(x, y, CellAt(x, y));
    Game.NameBannerX = 50;
    Game.EditorActive = 0;
    LeaveLevelFile();
}
