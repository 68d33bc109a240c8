// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/open_editor.h"

#include "core/game_modes.h"
#include "core/game_state.h"
#include "store/level_file.h"

// EditorActive is 1 just while LoadLevel runs. The mode is set again afterwards, so it holds
// whatever the load leaves there.
void OpenEditor() {
    Game.KeyLatch = 1;
    Game.GameMode = ModeEditor;
    Game.EditorActive = 1;
    Game.LevelNumber = EditorLevelNumber;
    LoadLevel();
    Game.GameMode = ModeEditor;
    Game.EditorActive = 0;
}
