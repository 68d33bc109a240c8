// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The editor's undo and redo: every change of cells, kept as steps of the
// cells it changed, while the editor is open. Outside the game state, so a
// state file never holds it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tiles.h"

// Steps kept before the oldest is forgotten.
constexpr size_t kUndoStepsKept = 10000;

// A fresh editor: nothing to undo or redo.
void ForgetEdits();
// Changes made between these are one step (a stroke, a block fill); they nest.
void BeginEdit();
void EndEdit();
// Sets a cell as part of the open step, or as a step of its own when none is open.
void EditCell(int32_t x, int32_t y, TileCode code);
// A change made to the whole grid at once (the menu's Clear, a load), seen
// against the grid's cells before it: one step.
std::vector<TileCode> GridCells();
void RecordGridChange(const std::vector<TileCode>& before);
// False when there is nothing to undo or redo.
bool UndoEdit();
bool RedoEdit();
