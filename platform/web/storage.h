// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The player's folder is stored in the browser's storage as a whole, at the
// main thread's next turn after any change: within one pass of the game.
#pragma once

namespace storage {
// A file in the player's folder was written, renamed, removed or synced.
void Changed();
// True once after any change: the folder is to be stored now.
bool TakeChanged();
}  // namespace storage
