// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/undo_history.h"

#include <deque>

#include "core/geometry.h"
#include "level/grid.h"

namespace {
// Both values are kept so that a step can be replayed in either direction without asking the grid
// what it held.
struct CellChange {
    int32_t index;
    TileCode before, after;
};
using Step = std::vector<CellChange>;

std::deque<Step> done;
std::deque<Step> undone;
Step pending;  // the edit still open
int openDepth = 0;

// An empty step is dropped before it can touch the redo list. A real one clears that list, since
// steps undone earlier were recorded against cells that have now changed. Past kUndoStepsKept the
// oldest step goes from the front.
void Keep(Step&& step) {
    if (step.empty()) return;
    done.push_back(std::move(step));
    if (done.size() > kUndoStepsKept) done.pop_front();
    undone.clear();
}

// Undo walks the step backwards because a stroke may change one cell twice: with 1 to 2 and then 2
// to 3, going back sets 2 and then 1, while the forward order would end on 2.
void Apply(const Step& step, bool forward) {
    if (forward)
        for (const auto& change : step) SetCellAtIndex(change.index, change.after);
    else
        for (auto change = step.rbegin(); change != step.rend(); ++change) SetCellAtIndex(change->index, change->before);
}
// The last step of one list applied (forward: redone, else undone) and moved onto the other.
bool Move(std::deque<Step>& from, std::deque<Step>& to, bool forward) {
    if (from.empty()) return false;
    Apply(from.back(), forward);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}
}  // namespace

void ForgetEdits() {
    done.clear();
    undone.clear();
    pending.clear();
    openDepth = 0;
}

void BeginEdit() { openDepth++; }

void EndEdit() {
    // An EndEdit with no edit open stops here, so the depth never falls below zero.
    if (openDepth == 0) return;
    if (--openDepth == 0) Keep(std::move(pending));
    pending.clear();
}

void EditCell(int32_t x, int32_t y, TileCode code) {
    int32_t index = CellIndex(x, y);
    TileCode before = CellAtIndex(index);
    // Setting a cell to the code it already holds records nothing, so it costs no undo step and
    // keeps the redo list.
    if (before == code) return;
    SetCellAtIndex(index, code);
    if (openDepth > 0) pending.push_back({index, before, code});
    else Keep(Step{{index, before, code}});
}

std::vector<TileCode> GridCells() {
    std::vector<TileCode> cells(kGridCells);
    for (int32_t index = 0; index < kGridCells; index++) cells[index] = CellAtIndex(index);
    return cells;
}

// Call it after the grid has changed, with the cells GridCells gave beforehand. A shorter list
// limits the comparison to its own length, and an unchanged grid gives an empty step, which Keep
// drops.
void RecordGridChange(const std::vector<TileCode>& before) {
    Step step;
    for (int32_t index = 0; index < kGridCells && index < static_cast<int32_t>(before.size()); index++)
        if (CellAtIndex(index) != before[index]) step.push_back({index, before[index], CellAtIndex(index)});
    Keep(std::move(step));
}

bool UndoEdit() { return Move(done, undone, false); }

bool RedoEdit() { return Move(undone, done, true); }
