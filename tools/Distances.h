// Rough distances, in cells, from every cell of a level to each of its spheres
// and to its exits, for the best-first search to go by. The model is loose on
// purpose: walls and shut ClikWalls stop the player and spikes are avoided;
// he goes up only from where he can stand or climb (a jump, a ladder, a lift),
// never down into a floor, and steps sideways anywhere, as a jump's hang allows;
// teleporters lead on to their next cell; doors count as open.
#pragma once
#include <cstdint>
#include <vector>

#include "Solver.h"

class Distances {
public:
    // Of the level in the game as it stands.
    Distances();

    // The cells still to go: a whole crossing of the level for every sphere left,
    // plus the way to the nearest of them, or to an exit once none is left.
    uint32_t CellsLeft() const;
    // Where the game's state stands, for the search's report.
    Progress Measure() const;

private:
    static constexpr uint16_t kNoWay = UINT16_MAX;

    // The way from the player's cell to the nearest sphere left, or to an exit; kNoWay when none is known.
    uint16_t NextTarget(int32_t& spheresLeft) const;
    int32_t Node(int32_t x, int32_t y) const;  // -1 outside the model
    std::vector<uint16_t> DistancesTo(const std::vector<int32_t>& targets) const;

    int32_t columns_ = 0, rows_ = 0;
    std::vector<int32_t> edgeStart_, edgeFrom_;  // the model's moves, listed by where they lead
    std::vector<int32_t> sphereCells_;           // grid indices
    std::vector<std::vector<uint16_t>> toSphere_;
    std::vector<uint16_t> toExit_;
    uint32_t crossing_ = 0;  // more than the longest way found
};
