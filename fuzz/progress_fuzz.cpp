// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pack's progress file through ReadProgress; what it then holds must come
// back unchanged through WriteProgress and ReadProgress.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "fuzz/fuzz_game.h"
#include "store/progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WritePackInput("inc.val", data, size);

    ReadProgress();
    int32_t read = Game.Levtop;
    WriteProgress();
    Game.Levtop = 0;
    ReadProgress();
    if (Game.Levtop != read)
        Finding("progress " + std::to_string(read) + " read back as " + std::to_string(Game.Levtop));
    return 0;
}
