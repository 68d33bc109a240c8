// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/level_check.h"

#include <vector>

#include "core/game_state.h"
#include "level/grid.h"

namespace {
bool IsExit(TileCode code) { return code == TileExitClosed || code == TileExitOpen; }
bool IsTeleporter(TileCode code) {
    return code == TileTeleporterRed || code == TileTeleporterBlue || code == TileTeleporterGreen ||
           code == TileTeleporterYellow;
}
// A closed door carries ClassSolid in the catalogue, so without this exception whatever lies
// behind one would count as cut off.
bool Blocks(TileCode code) { return code != TileDoorClosed && IsSolidTile(AskerPlayer, code); }

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A flood fill over the level, with open_ as the stack of cells still to spread from. A cell is
// marked in seen_ as it is pushed, so it is pushed at most once and the fill ends.
class Reach {
public:
    // Needs width_ and height_ declared before seen_, since members are initialised in declaration
    // order.
    Reach() : width_(Game.LevelWidth), height_(Game.LevelHeight), seen_(width_ * height_, false) {}

    // May be called for several starts: the marks add up, and a cell seen from an earlier start is
    // not opened again.
    void From(int32_t x, int32_t y) {
        Visit(x, y);
        while (!open_.empty()) {
            auto [cx, cy] = open_.back();
            open_.pop_back();
            for (int32_t dy = -1; dy <= 1; dy++)
                for (int32_t dx = -1; dx <= 1; dx++) Visit(cx + dx, cy + dy);
            TileCode code = CellAt(cx, cy);
            // The insert succeeds only for the first teleporter of a colour, so the scan of the
            // whole level runs once per colour.
            if (IsTeleporter(code) && teleported_.insert(code))
                for (int32_t ty = 0; ty < height_; ty++)
                    for (int32_t tx = 0; tx < width_; tx++)
                        if (CellAt(tx, ty) == code) Visit(tx, ty);
        }
    }
    // Has no bounds test, so x and y must lie within the level.
    bool Reached(int32_t x, int32_t y) const { return seen_[x + width_ * y]; }

private:
    struct Colours {
        std::vector<TileCode> codes;
        bool insert(TileCode code) {
            for (TileCode known : codes)
                if (known == code) return false;
            codes.push_back(code);
            return true;
        }
    };

    void Visit(int32_t x, int32_t y) {
        // The bounds come first because seen_ is one flat row of flags: at width 10, (-1, 1) would
        // otherwise read index 9, the end of row 0.
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || seen_[x + width_ * y] || Blocks(CellAt(x, y))) return;
        seen_[x + width_ * y] = true;
        open_.push_back({x, y});
    }

    int32_t width_, height_;
    std::vector<bool> seen_;
    std::vector<std::pair<int32_t, int32_t>> open_;
    Colours teleported_;
};
}  // namespace

std::string LevelFaults::Describe() const {
    std::vector<std::string> said;
    if (starts == 0) said.push_back("no start point");
    if (starts > 1) said.push_back(Counted(starts, "start point", "start points"));
    if (exits == 0) said.push_back("no exit");
    if (spheresCutOff) said.push_back(Counted(spheresCutOff, "sphere", "spheres") + " out of reach");
    if (exitsCutOff) said.push_back(Counted(exitsCutOff, "exit", "exits") + " out of reach");
    std::string text;
    // Only parts after the first get a comma before them, as in "no exit, 1 sphere out of reach".
    for (const auto& part : said) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Takes two passes, as a sphere may come before the start in row order: the reach from each start
// must be complete before anything is judged by it.
LevelFaults CheckLevelCells() {
    LevelFaults faults;
    Reach reach;
    for (int32_t y = 0; y < Game.LevelHeight; y++)
        for (int32_t x = 0; x < Game.LevelWidth; x++)
            if (CellAt(x, y) == TileStartPoint) {
                faults.starts++;
                reach.From(x, y);
            }
    for (int32_t y = 0; y < Game.LevelHeight; y++)
        for (int32_t x = 0; x < Game.LevelWidth; x++) {
            TileCode code = CellAt(x, y);
            // Without a start nothing is out of reach: the missing start is the fault.
            bool reached = faults.starts == 0 || reach.Reached(x, y);
            if (code == TileSphere) {
                faults.spheres++;
                if (!reached) faults.spheresCutOff++;
            } else if (IsExit(code)) {
                faults.exits++;
                if (!reached) faults.exitsCutOff++;
            }
        }
    return faults;
}
