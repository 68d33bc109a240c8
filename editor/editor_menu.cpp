#include "editor/editor_menu.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "editor/editor.h"
#include "frontend/menu.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "store/level_file.h"

namespace {
constexpr const char* kItems[] = {"Edit", "Save Temp", "Load Temp", "Clear", "Full Save", "Main Menu"};

void Act() {
    if (!ChooseKeyDown()) return;
    switch (Game.MenuCursor) {
        case 2: Game.GameMode = ModeEditor; break;
        case 3:
            Game.LevelNumber = EditorLevelNumber;
            SaveLevel();
            Game.GameMode = ModeEditor;
            break;
        case 4:
            Game.LevelNumber = EditorLevelNumber;
            LoadLevel();
            Game.GameMode = ModeEditor;
            break;
        case 5:
            Game.LevelHeight = kEditorLevelSize;
            Game.LevelWidth = kEditorLevelSize;
            for (int32_t x = 1; x <= kEditorLevelSize; x++)
                for (int32_t y = 1; y <= kEditorLevelSize; y++) SetCell(x, y, TileEmpty);
            Game.EditorActive = 0;
            Game.GameMode = ModeEditor;
            break;
        case 6:
            for (auto& rating : Game.LevelRatings) rating = 0;
            Game.GameMode = ModeRating;
            Game.MenuCursor = 1;
            break;
        case 7:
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
