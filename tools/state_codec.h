// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What can still change in a level in play, packed into a few bytes: the
// solver's key for a state, and all it needs to put the game back into it.
//
// Two states with the same key play on alike: only the cells that can change
// are kept, times only up to the age past which they act alike, and the
// record's other numbers (the camera, the banner, the animation) only draw.
//
// The codec follows the cells a pass writes (level/grid.h's log), so that a key
// is made from the cells the pass changed and a state is put back by writing only
// the cells in which it differs from the game as it stands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"

class StateCodec {
public:
    // A number kept as value - low in a fixed count of bits.
    struct Range {
        int32_t low = 0;
        int bits = 0;
    };

    // Made from the game as it stands where the search begins: a level in play, its view settled
    // (the name banner, which only draws, is slid away at once). It follows the cells
    // written from then on, while it lasts.
    StateCodec();
    ~StateCodec();
    StateCodec(const StateCodec&) = delete;
    StateCodec& operator=(const StateCodec&) = delete;

    size_t KeyBytes() const { return keyBytes_; }
    // Packs the game's state into KeyBytes() bytes; false, with Problem() saying why,
    // when a value lies beyond what the key can hold.
    bool Encode(uint8_t* key);
    // The same from every cell that can change, whatever was written: a check on Encode.
    bool EncodeWhole(uint8_t* key);
    // Puts the game into the state of a key, on the codec's own clock.
    void Restore(const uint8_t* key);
    // The hash of the key encoded or restored last, the cells' share kept as they change:
    // equal keys, equal hashes.
    uint64_t KeyHash() const;
    const std::string& Problem() const { return problem_; }
    // Hashes of where the game stands, leaving out times and bats: the player's cell,
    // the spheres taken, where the rocks are and the other cells that can change, with
    // the collapsing floors (only whether each is gone) and without them.
    void Places(uint64_t& withWornFloors, uint64_t& withoutThem);
    // The place with its worn floors, and where the bats are too: what a wait lasts until a change of.
    uint64_t Scene();
    // Whether the key holds every mover where it is (none lost below the level), and so
    // the scene follows from the key.
    bool SceneInKey() const;

private:
    // A cell that can change, and the codes it can take (its first code is the one it starts with).
    struct ChangingCell {
        int32_t index;
        TileCode codes[3];
        int count;
        Range which;  // of the code among them
        int32_t bit;  // where in the cells' part of a key
    };

    bool Fail(const std::string& problem);
    Mover Canonical(const Mover& mover) const;
    // Which of its codes a cell holds, -1 for none of them.
    int Which(const ChangingCell& cell, TileCode code) const;
    // Brings the cells' part of the key of the game as it stands, and the cells' hashes,
    // up to the cells written since; false when a cell took a code it cannot hold.
    bool Follow();
    bool Refresh(size_t slot);
    // The record's values and the movers, the part of a key before the cells.
    bool EncodeRecord(uint8_t* key);
    // The record's part of a key read out: the values Restore puts over the numbers where the search began.
    struct Record {
        int32_t playerX = 0, playerY = 0, prevCellX = 0, prevCellY = 0, keyLatch = 0, spheresTaken = 0,
                exitOpened = 0, jumpStart = 0, facingX = 0, waterCounter = 0, stepClock = 0;
        std::vector<Mover> movers;
    };
    void ReadRecord(const uint8_t* key);
    void PutRecordBack() const;
    // A cell's share of the places' hashes, by which of its codes it holds.
    uint64_t CellHash(size_t slot, int which) const;
    // A cell's share of the key's hash: none while it holds its first code.
    static uint64_t CellKeyHash(size_t slot, int which);

    size_t keyBytes_ = 0, recordBytes_ = 0;
    std::vector<uint8_t> current_;  // the key of the game as it stands, its cells followed pass by pass
    std::vector<int32_t> slotOf_;       // by grid index: the cell's place in cells_, or -1
    uint64_t wornHash_ = 0, wholeHash_ = 0;  // of the cells, with and without the collapsing floors
    uint64_t cellsKeyHash_ = 0;              // of the cells' part of current_
    // KeyHash of current_, made once for each key: the solver asks for it more than once.
    mutable uint64_t keyHash_ = 0;
    mutable bool keyHashKnown_ = false;
    CellWriteLog writes_;
    std::vector<int32_t> numbers_;  // the record's numbers where the search begins
    // The record of the key restored last, and its bytes: a search puts a state back once for
    // each move it tries from there, and reads its record once.
    Record restored_;
    std::vector<uint8_t> restoredBytes_;
    bool restoredRead_ = false;
    std::vector<Mover> movers_;
    std::vector<ChangingCell> cells_;
    DWORD now_ = 0;
    bool hasRocks_ = false, hasWater_ = false, hasConveyors_ = false;
    // A rock this far below the level reads only empty cells from then on (see Canonical).
    int32_t lostRockRow_ = 0;
    bool rocksGetLost_ = false;
    Range column_, row_, latch_, facing_, spheres_, flag_, jump_, water_, step_, direction_, moverAge_;
    std::string problem_;
};
