// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/editor_menu.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "frontend/menu.h"
#include "level/grid.h"
#include "level/level_check.h"
#include "level/tiles.h"
#include "platform/api/host_commands.h"
#include "store/level_file.h"

namespace {
constexpr const char* kItems[] = {"Edit", "Save Temp", "Load Temp", "Clear", "Full Save", "Main Menu"};

// A Full Save of a level that fails the checks is warned of first; choosing
// it again, with the key let go in between, saves it all the same.
enum class Warning { None, Given, Heeded };
Warning fullSaveWarning = Warning::None;

bool WarnedBeforeFullSave() {
    if (fullSaveWarning == Warning::Heeded) return true;
    LevelFaults faults = CheckLevelCells();
    if (faults.Sound()) return true;
    if (fullSaveWarning == Warning::None)
        HostNotice("This level has " + faults.Describe() + ": choose Full Save again to save it anyway");
    fullSaveWarning = Warning::Given;
    return false;
}

void Act() {
    if (!ChooseKeyDown()) {
        if (fullSaveWarning == Warning::Given) fullSaveWarning = Warning::Heeded;
        return;
    }
    if (Game.MenuCursor != 6) fullSaveWarning = Warning::None;
    switch (Game.MenuCursor) {
        case 2: Game.GameMode = ModeEditor; break;
        case 3:
            Game.LevelNumber = EditorLevelNumber;
            SaveLevel();
            Game.GameMode = ModeEditor;
            break;
        case 4: {
            std::vector<TileCode> before = GridCells();
            Game.LevelNumber = EditorLevelNumber;
            LoadLevel();
            RecordGridChange(before);
            Game.GameMode = ModeEditor;
            break;
        }
        case 5: {
            std::vector<TileCode> before = GridCells();
            Game.LevelHeight = kEditorLevelSize;
            Game.LevelWidth = kEditorLevelSize;
            for (int32_t x = 1; x <= kEditorLevelSize; x++)
                for (int32_t y = 1; y <= kEditorLevelSize; y++) SetCell(x, y, TileEmpty);
            RecordGridChange(before);
            Game.EditorActive = 0;
            Game.GameMode = ModeEditor;
            break;
        }
        case 6:
            if (!WarnedBeforeFullSave()) break;
            fullSaveWarning = Warning::None;
            for (auto& rating : Game.LevelRatings) rating = 0;
            Game.GameMode = ModeRating;
            Game.MenuCursor = 1;
            break;
        case 7:
            ForgetEdits();  // undo lasts while the editor is open
            ReturnToTitle();
            Game.MenuCursor = 1;
            break;
        default: break;
    }
}
}  // namespace

void EditorMenuFrame() {
    // Emptied on every frame, so the rating form starts with no name and nothing pending.
    Game.LevelName[0] = 0;
    Game.MultiTapPending[0] = ' ';
    Game.MultiTapPending[1] = 0;
    ListMenuFrame(kItems, 7, Act);
}
