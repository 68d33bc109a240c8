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
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"
#include "level/tiles.h"
#include "tools/reading_recall.h"
#include "tools/solver.h"

// A search back from targets over a model's moves, breadth first, that stops once the
// node asked for is reached and goes on from there when asked for another.
struct SearchBack {
    std::vector<uint16_t> distance;  // the model's "no way" where not reached yet
    std::vector<int32_t> queue;
    size_t next = 0;
};

class Distances {
public:
    // Of the level in the game as it stands, keeping the models of the layouts met
    // within about mostBytes, those used longest ago let go first. A level of
    // thousands of spheres takes a while to measure: past the deadline the model
    // stops, cut short, and must not be read.
    explicit Distances(size_t mostBytes,
                       std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
    bool CutShort() const { return cutShort_; }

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
    // The memory the models of the layouts met are charged for (see Charge), and what is
    // kept of those let go.
    size_t Bytes() const { return bytes_ + keptBytes_ + verdicts_.capacity() * sizeof(Verdict); }

private:
    static constexpr uint16_t kNoWay = UINT16_MAX;

    // The ways of one layout of the cells that change one at a time, by node: a cell in a
    // layer. What each node can reach, and the distances, are worked out when first asked for.
    // A cell where a rock is: the switches it can toggle from there, and the way to it, by layer.
    struct RockWay {
        std::vector<int32_t> toggles;
        std::vector<SearchBack> toRock;  // by layer: not begun until asked, nor where it toggles nothing
    };
    // By cell, each teleporter's next, and the one before.
    struct Teleports {
        std::vector<int32_t> to, from;
    };
    struct Ways {
        // By node, the kinds of move into it (see MovesInto): searches back from the targets
        // go by them. The teleporters are the level's, shared by its layouts.
        std::vector<uint8_t> movesInto;
        std::shared_ptr<const Teleports> teleports;
        size_t moveCount = 0;
        // The nodes that reach each other share a component; each component has a bit
        // for each sphere it has a way to, and one for the exits (targetWords_ words).
        std::vector<int32_t> component;
        std::vector<uint64_t> reaches;
        SearchBack toExit;
        // From every node to the nearest of a set of spheres, by the set.
        std::unordered_map<uint64_t, SearchBack> toNearest;
        std::unordered_map<int32_t, RockWay> rocks;  // by the cells rocks were met at
        // By the spheres left: which of them leave a way to all the others once taken.
        std::unordered_map<uint64_t, std::vector<bool>> safe;
        // What the layout is charged for (see Charge), and the spheres it is charged a map for.
        size_t bytes = 0;
        std::vector<bool> sphereCharged;
        bool exitCharged = false;
        uint64_t key = 0;  // of its layout
        uint64_t lastUse = 0;
        // Which meeting with its layout this is: what was read of it holds until it is let go.
        uint64_t met = 0;
    };

    // The layout as it stands, or with these changing cells (by their place in
    // changingCells_, in order) gone.
    uint64_t LayoutKey(const std::vector<size_t>& gone) const;
    uint64_t KeyNow();  // the same with none gone
    std::vector<TileCode> keyCodes_;  // the changing cells' codes as KeyNow last found them
    std::vector<size_t> wornNow_;     // and of them, the floors worn to their last crossing
    uint64_t wornHash_ = 0;           // and those floors' hash
    uint64_t keyNow_ = 0;
    bool keyKnown_ = false;
    Ways& Current(const std::vector<size_t>& gone = {});
    uint64_t meetings_ = 0;
    Ways* lastFound_ = nullptr;  // the layout Current last gave, while it is held
    // A layout's ways, made from the last one built where given: most layouts differ from
    // it in a few cells, and only the rows about those have other moves.
    Ways Build(const std::vector<size_t>& gone, const Ways* last);
    struct LastBuilt {
        uint64_t key = 0;
        bool made = false;
        std::vector<TileCode> codes;                    // of its first layer
        std::vector<uint16_t> traits;                   // what the moves ask of each cell, with wall around
        std::vector<uint8_t> moves;                     // by node, the moves it has
        std::shared_ptr<const Teleports> teleports;
    };
    LastBuilt last_;
    const Ways* LastBuiltWays() const;  // null once it has gone for good
    int32_t Padded(int32_t layer, int32_t x, int32_t y) const;  // into last_.traits
    void FindTeleports(const std::vector<TileCode>& codes);
    // The moves of a row's cells in every layer.
    void RowMoves(int32_t y);
    // The kinds of move into a cell in a layer, from the moves of the last layout built.
    uint8_t KindsInto(int32_t layer, int32_t cell) const;
    // Each node a move into this node leaves, in order, and how many.
    static constexpr int kMostMovesInto = 7;
    using MovesFrom = std::array<int32_t, kMostMovesInto>;
    inline int32_t MovesInto(const Ways& ways, int32_t node, MovesFrom& from) const;
    int32_t MovesFromAfarInto(const Ways& ways, int32_t node, MovesFrom& from) const;  // by teleporter or switch too
    // Each node this node has a move into, and how many.
    int32_t MovesOutOf(const Ways& ways, int32_t node, MovesFrom& to) const;
    // Searches back on over the layout's moves (see distances.cpp).
    uint16_t SearchOn(SearchBack& search, int32_t node, uint32_t bound, const Ways& ways) const;
    // The layouts are let go, and the model's memory counted, by a charge that does not
    // hang on how readings are kept: the moves as lists, by node, of the nodes they leave
    // (see MoveListBytes), a map of distances by node for each sphere, the exits
    // and each rock's way as they are first asked of a layout, and a flag for each sphere
    // left in each set asked which are safe. Which layouts are known when the worn-floor
    // question's share has run out, and so the search, stays the same however the
    // readings are worked out.
    void Charge(Ways& ways, size_t bytes);
    // What was worked out for the layouts let go is kept within mostKeptBytes_, so that a
    // layout met again is taken up rather than worked out anew: as a layout not known.
    std::unordered_map<uint64_t, Ways> kept_;
    size_t mostKeptBytes_, keptBytes_ = 0;
    static size_t HeldBytes(const Ways& ways);
    // A start for each node and one past the last, and a node for each move.
    static size_t MoveListBytes(const Ways& ways) {
        return (ways.movesInto.size() + 1 + ways.moveCount) * sizeof(int32_t);
    }
    void LetGo(Ways&& ways);
    bool TakeUp(uint64_t key, Ways& ways);
    void ChargeSphere(Ways& ways, size_t sphere);
    void ChargeExit(Ways& ways);
    size_t MapBytes() const { return static_cast<size_t>(layers_) * cells_ * sizeof(uint16_t); }

    // The components of the layout's moves, and what each reaches: worked out again only
    // about the moves that differ from those of the layout they were last found for.
    void FindComponents(Ways& ways);
    uint64_t componentsFoundFor_ = 0;
    bool componentsFound_ = false;
    const Ways* ComponentsFoundLast() const;  // null once it has gone for good
    // The nodes that have a way to a move one layout has and the other lacks, within most.
    bool MarkChanged(const Ways& ways, const Ways& before, size_t most);
    // Tarjan's components of the nodes the moves into these lead back to.
    void PlaceComponents(const Ways& ways, const std::vector<int32_t>& from);
    size_t PlacedAs(int32_t node) const;  // the component a node is placed in, in the order placed
    // What each component placed reaches, where the others reach what they did in the layout before.
    void ReachOfPlaced(const Ways& ways, const Ways* before);
    // The layout's components: those placed, and those not as they were before.
    void NumberComponents(Ways& ways, const Ways* before);
    // The search's own stacks and marks, kept from one layout to the next.
    struct ComponentSearch {
        struct Call {
            int32_t node, order, next, count;  // its order of visit, its next move and how many
            MovesFrom from;
        };
        std::vector<int32_t> low, open, members, changed, roots;
        std::vector<uint8_t> isChanged;
        std::vector<Call> calls;
        std::vector<uint64_t> reaches;  // by component placed
        std::vector<int32_t> numberKept, numberPlaced;  // the components' numbers, by their numbers before and as placed
    };
    ComponentSearch search_;
    std::vector<std::pair<int32_t, size_t>> targetNodes_;  // every target's node, and its bit
    const uint64_t* Reaches(Ways& ways, int32_t node);
    // The targets' bits, one word after another.
    using Targets = std::vector<uint64_t>;
    Targets SphereBits(const std::vector<size_t>& spheres) const;
    // What a sphere's cell reaches in whichever layer.
    Targets FromSphere(Ways& ways, size_t sphere);

    SearchBack& ExitMap(Ways& ways);
    // From every node to the nearest of these spheres.
    SearchBack& NearestMap(Ways& ways, const std::vector<size_t>& spheres);
    const RockWay& RockAt(Ways& ways, int32_t cell);
    const std::vector<bool>& SafeSpheres(Ways& ways, const std::vector<size_t>& left);
    // A way on by a rock: to its cell in a layer where it can toggle a switch, and on
    // from the node where that switch has toggled. Whether the player has a way to the
    // rock, and how long, is worked out only when a reading needs it.
    struct Detour {
        static constexpr uint32_t kUnknown = UINT32_MAX;
        int32_t rockCell, layer;
        int32_t rockNode;
        uint32_t toRock = kUnknown;
    };
    std::vector<Detour> Detours(Ways& ways);
    uint16_t ToRock(Ways& ways, Detour& detour, int32_t player);
    bool HasWayToRock(Ways& ways, Detour& detour, int32_t player);
    // From the player's node to a target, straight or by a rock's detour.
    uint16_t Way(Ways& ways, SearchBack& map, int32_t player, std::vector<Detour>& detours);
    // Of these targets, those the player has a way to, straight or by a rock's detour.
    Targets Reached(Ways& ways, int32_t player, std::vector<Detour>& detours, const Targets& targets);
    // Begins a search back from these cells, in whichever layer.
    void BeginInEveryLayer(SearchBack& search, const std::vector<int32_t>& cells, const Ways& ways) const;
    // The codes of every cell of the model: the level's as it stands, with these changing
    // cells gone; and the switches' cells set as a layer has them.
    std::vector<TileCode> GridCodes(const std::vector<size_t>& gone) const;
    void SetLayer(std::vector<TileCode>& codes, int32_t layer) const;
    // Whether a rock from this cell can come to rest on, or roll over, a switch of this code.
    bool RockReaches(const std::vector<TileCode>& codes, int32_t from, TileCode target);
    std::vector<bool> rockSeen_;  // its search's own, kept with no cell marked
    std::vector<int32_t> rockQueue_;
    // The layer of the switches' settings as they stand, and as the rocks under way will leave them.
    int32_t LayerNow() const;
    int32_t LayerSoon() const;
    int32_t Node(int32_t x, int32_t y) const;  // -1 outside the model
    int32_t Cell(int32_t x, int32_t y) const { return x + y * columns_; }
    int32_t ModelCell(int32_t gridIndex) const { return Cell(gridIndex % kGridWidth, gridIndex / kGridWidth); }
    // The ways from the player's node to the spheres left, or to the exits once none is:
    // the nearest, whether one he could reach from the start is out of reach, and which he reaches.
    struct Measured {
        uint16_t nearest = kNoWay;
        bool hopeless = false;
        Targets reached;
        // In the table of readings recalled, until the next reading: the hash of the floor
        // worn that the worn-floor question was last asked with, and the question (0 until asked).
        uint64_t* question = nullptr;
    };
    static constexpr size_t kQuestionWords = 2;
    Measured Measure(Ways& ways, int32_t player, const std::vector<size_t>& left);
    // The same, recalled where it was measured before in this meeting with the layout, for
    // the player's node, the spheres left and the rocks' cells: all it hangs on. What it
    // charges, and what it works out of the layout, is charged and kept at the first time.
    void Recall(Ways& ways, int32_t player, const std::vector<size_t>& left, Measured& measured);
    // A reading's own, kept from one to the next: the spheres left, and what was measured.
    std::vector<size_t> left_;
    Measured measured_;
    // Not charged to the model: the charge is for what the search must keep, and this
    // only spares work. A slot or two for each node, within a few megabytes however many
    // spheres a level has: a small level's search is over before a big table is filled.
    static constexpr size_t kRecallBytes = size_t{8} << 20, kRecallSlotsPerNode = 2;
    ReadingRecall recall_{1, 0, 0, 0};  // shaped once the level's spheres and rocks are counted
    std::vector<uint64_t> recallKey_;
    // Whether the player can reach a sphere only over floor he has worn to its last
    // crossing, beyond which, once it has gone, there is no way on; worked out once for a
    // layout, player's node, spheres left and rocks, then remembered.
    bool StrandedBeyondWornFloor(Ways& ways, const std::vector<size_t>& left, int32_t player,
                                 const Targets& reached, uint64_t* recalled);
    bool Stranded(Ways& ways, const std::vector<size_t>& worn, const std::vector<size_t>& left, int32_t player,
                  const Targets& reached);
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
    std::vector<int32_t> exitCells_;      // model cells
    size_t exitBit_ = 0, targetWords_ = 1;  // the exits' bit follows the spheres'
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
    bool cutShort_ = false;
};
