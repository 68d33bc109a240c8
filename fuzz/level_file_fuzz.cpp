// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A level file, in either layout, through LoadLevel and then the first frames
// of play (the camera on its way to the player) and of the editor: a header
// that lies about the level's size must not make any of them read, loop or
// count beyond the grid. The soak test plays such levels for longer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/mode_loop.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "fuzz/fuzz_game.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "store/level_file.h"

namespace {
struct Held {
    int passes;
    std::vector<int> keys;
};
// The keys of walking, jumping and climbing; then the editor's cursor, a tile
// placed and the tile under the cursor picked up.
const Held kPlayKeys[] = {{2, {VK_RIGHT}}, {2, {VK_UP, VK_RIGHT}}, {2, {VK_UP, VK_LEFT}}, {2, {VK_DOWN}}};
const Held kEditorKeys[] = {{1, {}}, {2, {VK_RIGHT}}, {2, {VK_DOWN}}, {1, {VK_F1}}, {1, {'0'}}};

void Run(const Held& held) {
    HoldKeys(held.keys);
    for (int pass = 0; pass < held.passes; pass++) ModeLoopPass();
}

void LoadWorkingCopy(int32_t editorActive) {
    Game.LevelNumber = EditorLevelNumber;
    Game.EditorActive = editorActive;
    Game.GameMode = ModeLoadLevel;
    ModeLoopPass();  // the load; its first frame comes with the next pass
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGameWithBackBuffer();
    WriteInput(InProgramFolder("levs/MyLevels/Editmode.txt"), data, size);

    LoadWorkingCopy(0);
    if (Game.GameMode != ModePlay) return 0;
    for (const auto& held : kPlayKeys) Run(held);

    LoadWorkingCopy(1);
    for (const auto& held : kEditorKeys) Run(held);
    HoldKeys({});
    return 0;
}
