// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/finding_levels.h"

#include "core/game_state.h"
#include "gfx/blit.h"
#include "gfx/frame.h"
#include "store/level_index.h"

void FindingLevelsFrame() {
    BeginLevelIndex();
    // The banner stays on the screen while the scan runs: nothing else is drawn until it ends.
    ClearFrame();
    Blit(Game.BackBuffer, 33, 190, 118, 20, Game.FindingLevelsBanner, Game.TransparentColour, 0, 0);
    PresentFrame();
    IndexLevelPacks();
}
