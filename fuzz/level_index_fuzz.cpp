// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A level index, whole or damaged, through LookUpLevel as the pack chooser,
// the loader and the level advance ask it: the first slots, the last by the
// total it reads, and one beyond. No lookup may read past the index's end or
// loop on a number from a damaged line.
#include <cstddef>
#include <cstdint>

#include "core/game_state.h"
#include "fuzz/fuzz_game.h"
#include "platform/api/crt.h"
#include "store/level_index.h"

namespace {
// No pack, the first few, and for each its first slots.
constexpr int32_t kLastPack = 3;
constexpr int32_t kFirstSlots = 2;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteInput(InProgramFolder("levs/LevelList.txt"), data, size);
    Game.LevelIndexFile = ce::fopen(Game.LevelIndexPath, "rt");

    for (int32_t pack = 0; pack <= kLastPack; pack++) {
        LookUpLevel(pack, 1);
        int32_t total = Game.levpaktot;
        for (int32_t slot = 0; slot <= kFirstSlots; slot++) LookUpLevel(pack, slot);
        LookUpLevel(pack, total);
        if (total < INT32_MAX) LookUpLevel(pack, total + 1);
    }
    return 0;
}
