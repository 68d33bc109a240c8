// Rough distances, in cells, from every cell of a level to each of its spheres
// and to its exits, for the best-first search to go by. The model is loose on
// purpose: walls and shut ClikWalls stop the player and spikes are avoided;
// he goes up only from where he can stand or climb (a jump, a ladder, a lift),
// never down into a floor, and steps sideways anywhere, as a jump's hang allows;
// teleporters lead on to their next cell; doors count as open.
//
// The model follows the cells that change: a ClikWall shut behind the player or a
// floor that has collapsed is seen as it is, so a way cut off shows at once.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tools/solver.h"

class Distances {
public:
    // Of the level in the game as it stands.
    Distances();

    // The cells still to go: a whole crossing of the level for every sphere left,
    // plus the way to the nearest of them, or to an exit once none is left.
    uint32_t CellsLeft();
    // Whether, by the model, the player can no longer reach a sphere left, or an exit
    // once none is left, that he could reach from where he began.
    bool Hopeless();
    // Where the game's state stands, for the search's report.
    Progress Measure();
    // The memory the models of the layouts met hold.
    size_t Bytes() const { return bytes_; }

private:
    static constexpr uint16_t kNoWay = UINT16_MAX;

    // The ways of one layout of the cells that change.
    struct Ways {
        std::vector<std::vector<uint16_t>> toSphere;  // from every cell to each sphere
        std::vector<uint16_t> toExit;
    };

    // The ways of the grid as it stands.
    const Ways& Current();
    Ways Build() const;
    // The way from the player's cell to the nearest sphere left, or to an exit; kNoWay when none is known.
    uint16_t NextTarget(int32_t& spheresLeft);
    int32_t Node(int32_t x, int32_t y) const;  // -1 outside the model

    int32_t columns_ = 0, rows_ = 0;
    std::vector<int32_t> sphereCells_;    // grid indices
    std::vector<int32_t> changingCells_;  // grid indices of the cells whose change the model sees
    std::unordered_map<uint64_t, Ways> layouts_;
    size_t bytes_ = 0;
    uint32_t crossing_ = 0;  // more than the longest way found at the start
    std::vector<bool> sphereFromStart_;  // whether each sphere has a way from the start
    bool exitFromStart_ = false;
};
