// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rough distances, in cells, from every cell of a level to each of its spheres
// and to its exits, for the best-first search to go by. The model is loose on
// purpose: walls, closed doors and shut ClikWalls stop the player and spikes are
// avoided; he goes up only from where he can stand or climb (a jump, a ladder, a
// lift), never down into a floor, and steps sideways where he is held up or as far
// as a jump's hang lasts, until he stands again under a ceiling, but not into a
// see-saw tipped up toward him; teleporters lead on to their next cell.
//
// Switches toggle every door, or every flipable tile, at once, so the model holds
// the level in each of their settings, one layer a setting: a door switch that is
// on, or a floor switch, leads from one layer to the other where the player steps
// on it, and so does a rock that can roll or fall onto it, once the player has gone
// to where the rock is; a rock on its way onto a switch counts as there already.
// The cells that change one at a time are followed as they are: a ClikWall shut
// behind the player, a floor that has collapsed, a see-saw tipped, so that a way
// cut off shows at once. A floor the player has worn to its last crossing still
// holds, but the model looks too at the level with it gone: the spheres beyond it
// must leave a way on once he has crossed to them.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"
#include "level/tiles.h"
#include "tools/solver.h"

class Distances {
public:
    // Of the level in the game as it stands, keeping the models of the layouts met
    // within about mostBytes, those used longest ago let go first.
    explicit Distances(size_t mostBytes);

    // What the model makes of the game's state.
    struct Reading {
        // The cells still to go: a whole crossing of the level for every sphere left,
        // plus the way to the nearest of them that, once taken, leaves a way to all the
        // others (or to the nearest, when none does), or to an exit once none is left.
        uint32_t cellsLeft = 0;
        // Whether the player can no longer reach a sphere left, or an exit once none
        // is left, that he could reach from where he began; or can reach a sphere only
        // over floor he has worn to its last crossing, beyond which, once it has gone,
        // there is no way on to the others or the exit.
        bool hopeless = false;
        Progress progress;  // for the search's report
    };
    Reading Read();
    // The memory the models of the layouts met hold.
    size_t Bytes() const { return bytes_ + verdicts_.capacity() * sizeof(Verdict); }

private:
    static constexpr uint16_t kNoWay = UINT16_MAX;

    // The ways of one layout of the cells that change one at a time, by node: a cell in a
    // layer. The distances to a sphere or to the exits are worked out when first asked for.
    // A cell where a rock is: the switches it can toggle from there, and the way to it, by layer.
    struct RockWay {
        std::vector<int32_t> toggles;
        std::vector<std::vector<uint16_t>> toRock;  // empty in a layer where it toggles nothing
    };
    struct Ways {
        std::vector<int32_t> edgeStart, edgeFrom;     // the moves, listed by the node they lead to
        std::vector<std::vector<uint16_t>> toSphere;  // from every node to each sphere
        std::vector<uint16_t> toExit;
        std::unordered_map<int32_t, RockWay> rocks;   // by the cells rocks were met at
        // By the spheres left: which of them leave a way to all the others once taken.
        std::unordered_map<uint64_t, std::vector<bool>> safe;
        size_t bytes = 0;
        uint64_t key = 0;  // of its layout
        uint64_t lastUse = 0;
    };

    // The layout as it stands, or with these changing cells (by their place in
    // changingCells_, in order) gone.
    uint64_t LayoutKey(const std::vector<size_t>& gone) const;
    uint64_t KeyNow();  // the same with none gone
    std::vector<TileCode> keyCodes_;  // the changing cells' codes as KeyNow last found them
    uint64_t keyNow_ = 0;
    bool keyKnown_ = false;
    Ways& Current(const std::vector<size_t>& gone = {});
    // A layout's ways, made from the last one built where given: most layouts differ from
    // it in a few cells, and only the rows about those have other moves.
    Ways Build(const std::vector<size_t>& gone, const Ways* last);
    struct LastBuilt {
        uint64_t key = 0;
        bool made = false;
        std::vector<TileCode> codes;                    // of its first layer
        std::vector<uint16_t> traits;                   // what the moves ask of each cell, with wall around
        std::vector<uint8_t> moves;                     // by node, the moves it has
        std::vector<int32_t> teleportTo, teleportFrom;  // by cell, the teleporter's next and the one before
    };
    LastBuilt last_;
    int32_t Padded(int32_t layer, int32_t x, int32_t y) const;  // into last_.traits
    void FindTeleports(const std::vector<TileCode>& codes);
    // The moves of a row's cells in every layer.
    void RowMoves(int32_t y);
    // Each node a move into this one leaves, in order.
    template <typename Visit>
    void MovesInto(int32_t node, Visit visit) const;
    const std::vector<uint16_t>& SphereMap(Ways& ways, size_t sphere);
    const std::vector<uint16_t>& ExitMap(Ways& ways);
    const RockWay& RockAt(Ways& ways, int32_t cell);
    const std::vector<bool>& SafeSpheres(Ways& ways, const std::vector<size_t>& left);
    // A way on by a rock: to the rock, and the node where the switch it reaches has toggled.
    struct Detour {
        uint16_t toRock;
        int32_t rockNode;
    };
    std::vector<Detour> Detours(Ways& ways, int32_t player);
    // From the player's node to a target, straight or by a rock's detour.
    uint16_t Way(const std::vector<uint16_t>& map, int32_t player, const std::vector<Detour>& detours) const;
    // The distances from every node to the nearest of these cells, in whichever layer.
    std::vector<uint16_t> InEveryLayer(const std::vector<int32_t>& cells, Ways& ways);
    // The codes of every cell of the model in a layer: the level's as it stands, with
    // these changing cells gone, and the switches' cells set as the layer has them.
    std::vector<TileCode> LayerCodes(int32_t layer, const std::vector<size_t>& gone = {}) const;
    std::vector<TileCode> GridCodes(const std::vector<size_t>& gone) const;
    void SetLayer(std::vector<TileCode>& codes, int32_t layer) const;
    // Whether a rock from this cell can come to rest on, or roll over, a switch of this code.
    bool RockReaches(const std::vector<TileCode>& codes, int32_t from, TileCode target) const;
    // The layer of the switches' settings as they stand, and as the rocks under way will leave them.
    int32_t LayerNow() const;
    int32_t LayerSoon() const;
    int32_t Node(int32_t x, int32_t y) const;  // -1 outside the model
    int32_t Cell(int32_t x, int32_t y) const { return x + y * columns_; }
    int32_t ModelCell(int32_t gridIndex) const { return Cell(gridIndex % kGridWidth, gridIndex / kGridWidth); }
    // Whether the player can reach a sphere only over floor he has worn to its last
    // crossing, beyond which, once it has gone, there is no way on; worked out once for a
    // layout, player's node, spheres left and rocks, then remembered.
    bool StrandedBeyondWornFloor(Ways& ways, const std::vector<size_t>& left, int32_t player,
                                 const std::vector<Detour>& detours);
    bool Stranded(Ways& ways, const std::vector<size_t>& worn, const std::vector<size_t>& left, int32_t player,
                  const std::vector<Detour>& detours);
    struct Verdict {
        uint64_t question = 0;
        bool stranded = false;
    };
    static constexpr int kVerdictBits = 16;
    std::vector<Verdict> verdicts_;  // by the question's highest bits
    // The layouts with worn floor gone the model may build: a crossing or two of a bridge
    // takes a few, a level of many crumbling floors thousands.
    static constexpr size_t kMostWornLayouts = 256;
    size_t wornLayoutsLeft_ = kMostWornLayouts;

    int32_t columns_ = 0, rows_ = 0, cells_ = 0;
    std::vector<int32_t> sphereCells_;    // grid indices
    std::vector<int32_t> changingCells_;  // grid indices of the cells that change one at a time
    std::vector<TileCode> startCodes_;    // and the codes they start with
    // The cells that switches toggle, by model cell, with the codes they start with.
    std::vector<std::pair<int32_t, TileCode>> doorCells_, flipCells_;
    int32_t doorBit_ = 0, flipBit_ = 0, layers_ = 1;  // layer bits: 0 for a kind the level lacks
    std::vector<int32_t> switchRocks_;  // the movers that are rocks able to reach a switch
    std::unordered_map<uint64_t, Ways> layouts_;
    size_t mostBytes_, bytes_ = 0;
    uint64_t uses_ = 0;
    uint32_t crossing_ = 0;              // more than the longest way found at the start
    std::vector<bool> sphereFromStart_;  // whether each sphere has a way from the start
    bool exitFromStart_ = false;
};
