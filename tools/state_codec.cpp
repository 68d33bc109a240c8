// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/state_codec.h"

#include "level/grid.h"
#include "tools/hash_mix.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/timings.h"
#include "level/tiles.h"
#include "platform/api/winbase.h"
#include "platform/headless/headless.h"

namespace {
// Ages past which times act alike: past the longest hang of a jump, past the
// conveyors' step, past the longest wait of a mover.
constexpr uint32_t kJumpAgeCap = kLongestJumpHang + 1, kStepAgeCap = kConveyorStep + 1,
                   kMoverAgeCap = kLongestMoverDelay + 1;
// From 19 on, the water counter of the next frame is past every value the rules test.
constexpr int32_t kWaterCountCap = 19;
// How far beyond the level's edges the player or a mover may go and still be kept.
constexpr int32_t kMargin = 64;
// The name banner is drawn while it stands right of this.
constexpr int32_t kBannerGone = -640;
// Every column from here on reads an empty row, or the corner cell, below the level.
constexpr int32_t kLeftmostReadColumn = -150;

int BitsFor(int64_t span) {
    int bits = 0;
    while (bits < 32 && (span >> bits) != 0) bits++;
    return bits;
}

StateCodec::Range RangeOf(int64_t low, int64_t high) {
    return {static_cast<int32_t>(low), BitsFor(high - low)};
}

uint32_t Age(int32_t tick, uint32_t now) { return now - static_cast<uint32_t>(tick); }

class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}
    // False when the value does not fit its range. The bits are written out four bytes
    // at a time: a value has at most 32 bits, so 63 are never exceeded.
    [[gnu::always_inline]] bool Put(int32_t value, StateCodec::Range range) {
        uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value) - range.low);
        if (v >> range.bits) return false;
        bits_ |= v << filled_;
        filled_ += range.bits;
        if (filled_ >= kFlushBits) {
            for (int byte = 0; byte < kFlushBits / 8; byte++) out_[byte] = static_cast<uint8_t>(bits_ >> (8 * byte));
            out_ += kFlushBits / 8;
            bits_ >>= kFlushBits;
            filled_ -= kFlushBits;
        }
        return true;
    }
    void Finish() {
        for (; filled_ > 0; filled_ -= 8, bits_ >>= 8) *out_++ = static_cast<uint8_t>(bits_);
    }

private:
    static constexpr int kFlushBits = 32;
    uint8_t* out_;
    uint64_t bits_ = 0;
    int filled_ = 0;
};

class BitReader {
public:
    // Reads no byte at or past end.
    BitReader(const uint8_t* in, const uint8_t* end) : in_(in), end_(end) {}
    int32_t Get(StateCodec::Range range) {
        // Four bytes at a time while they are there: with fewer than 32 bits held, 64 are not exceeded.
        if (filled_ < range.bits && filled_ < kRefillBits && end_ - in_ >= kRefillBits / 8) {
            uint64_t word = 0;
            for (int byte = 0; byte < kRefillBits / 8; byte++) word |= uint64_t{in_[byte]} << (8 * byte);
            bits_ |= word << filled_;
            filled_ += kRefillBits;
            in_ += kRefillBits / 8;
        }
        while (filled_ < range.bits) {
            bits_ |= static_cast<uint64_t>(*in_++) << filled_;
            filled_ += 8;
        }
        auto v = static_cast<int64_t>(bits_ & ((uint64_t{1} << range.bits) - 1));
        bits_ >>= range.bits;
        filled_ -= range.bits;
        return static_cast<int32_t>(v + range.low);
    }

private:
    static constexpr int kRefillBits = 32;
    const uint8_t* in_;
    const uint8_t* end_;
    uint64_t bits_ = 0;
    int filled_ = 0;
};
}  // namespace

StateCodec::StateCodec() : now_(GetTickCount()) {
    // The level's name banner only draws: every state is put back with it slid away.
    Game.NameBannerX = kBannerGone;
#define KEEP(name, initial) numbers_.push_back(Game.name);
    GAMESTATE_NUMBERS(KEEP)
#undef KEEP
    movers_.assign(Game.Movers + 1, Game.Movers + 1 + std::clamp(Game.MoverCount, 0, kMaxMovers));
    slotOf_.assign(kGridCells, -1);
    int32_t cellBits = 0;
    // The grid is of a few codes: what each can come to is worked out once.
    std::array<std::vector<TileCode>, kTileCodes> reachedFrom;
    for (int32_t index = 0; index < kGridCells; index++) {
        TileCode code = CellAtIndex(index);
        // A code outside the catalogue comes to no other.
        bool listed = code >= 0 && code < kTileCodes;
        if (listed && reachedFrom[code].empty()) reachedFrom[code] = CodesReachedFrom(code);
        if (listed && reachedFrom[code].size() > 1) {
            const std::vector<TileCode>& codes = reachedFrom[code];
            ChangingCell cell{index, {}, static_cast<int>(codes.size()),
                              RangeOf(0, static_cast<int64_t>(codes.size()) - 1), cellBits};
            std::copy(codes.begin(), codes.end(), cell.codes);
            slotOf_[index] = static_cast<int32_t>(cells_.size());
            cells_.push_back(cell);
            cellBits += cell.which.bits;
        }
        hasWater_ = hasWater_ || code == TileWater;
        hasConveyors_ = hasConveyors_ || code == TileTravelatorLeft || code == TileTravelatorRight ||
                        code == TileLift || code == TileSlideLeft || code == TileSlideRight ||
                        code == TileFlipSlide || code == TileFlipFloor;
    }
    for (const Mover& mover : movers_) hasRocks_ = hasRocks_ || mover.kind == MoverRock;
    // Rows below the level are empty, and so is the corner cell, which every read beyond the grid gives.
    rocksGetLost_ = CellAtIndex(0) == TileEmpty;
    lostRockRow_ = Game.LevelHeight + 2;

    column_ = RangeOf(-kMargin, int64_t{Game.LevelWidth} + kMargin);
    row_ = RangeOf(-kMargin, int64_t{Game.LevelHeight} + kMargin);
    latch_ = RangeOf(0, std::max(Game.MoveRepeatFrames, 0));
    facing_ = direction_ = RangeOf(-1, 1);
    spheres_ = RangeOf(0, std::max(Game.SpheresTotal, 0));
    flag_ = RangeOf(0, 1);
    jump_ = RangeOf(0, kJumpAgeCap + 1);
    water_ = RangeOf(0, kWaterCountCap);
    step_ = RangeOf(0, kStepAgeCap);
    moverAge_ = RangeOf(0, kMoverAgeCap);

    // A key is the record's part, then the cells' part from a whole byte on.
    int bits = 2 * column_.bits + 2 * row_.bits + latch_.bits + spheres_.bits + flag_.bits + jump_.bits;
    if (hasRocks_) bits += facing_.bits;
    if (hasWater_) bits += water_.bits;
    if (hasConveyors_) bits += step_.bits;
    bits += static_cast<int>(movers_.size()) * (column_.bits + row_.bits + 2 * direction_.bits + moverAge_.bits);
    recordBytes_ = static_cast<size_t>(bits + 7) / 8;
    keyBytes_ = recordBytes_ + static_cast<size_t>(cellBits + 7) / 8;
    current_.assign(keyBytes_, 0);
    restored_.movers.resize(movers_.size());
    restoredBytes_.assign(recordBytes_, 0);
    writes_.overflowed = true;  // every cell is read at the first Follow
    CellWrites = &writes_;
}

StateCodec::~StateCodec() {
    if (CellWrites == &writes_) CellWrites = nullptr;
}

bool StateCodec::Fail(const std::string& problem) {
    problem_ = problem;
    return false;
}

// A rock that has fallen this far only falls on through empty cells and never
// meets the player, so where it is no longer matters.
Mover StateCodec::Canonical(const Mover& mover) const {
    if (!rocksGetLost_ || mover.kind != MoverRock || mover.y < lostRockRow_ || mover.x < kLeftmostReadColumn)
        return mover;
    Mover lost = mover;
    lost.x = 0;
    lost.y = lostRockRow_;
    lost.dx = lost.dy = 0;
    lost.last = static_cast<int32_t>(GetTickCount() - kMoverAgeCap);
    return lost;
}

namespace {
// A few bits at a bit offset of a key, the bits of a cell's code among its own.
int GetBits(const uint8_t* bytes, int32_t bit, int count) {
    int value = 0;
    for (int i = 0; i < count; i++, bit++) value |= ((bytes[bit >> 3] >> (bit & 7)) & 1) << i;
    return value;
}
void PutBits(uint8_t* bytes, int32_t bit, int count, int value) {
    for (int i = 0; i < count; i++, bit++) {
        uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
        bytes[bit >> 3] = static_cast<uint8_t>((value >> i) & 1 ? bytes[bit >> 3] | mask : bytes[bit >> 3] & ~mask);
    }
}
}  // namespace

int StateCodec::Which(const ChangingCell& cell, TileCode code) const {
    for (int which = 0; which < cell.count; which++)
        if (cell.codes[which] == code) return which;
    return -1;
}

// A floor half worn still holds, so at a place it counts as whole; spheres count by
// the spheres taken.
uint64_t StateCodec::CellHash(size_t slot, int which) const {
    const ChangingCell& cell = cells_[slot];
    if (cell.codes[0] == TileSphere) return 0;
    TileCode code = cell.codes[which] == TileCollapse1 ? TileCollapse2 : cell.codes[which];
    uint64_t h = kHashStart;
    HashMix(h, static_cast<int64_t>(slot));
    HashMix(h, code);
    return h;
}

uint64_t StateCodec::CellKeyHash(size_t slot, int which) {
    return which == 0 ? 0 : HashFinish(static_cast<uint64_t>(slot) << 2 | static_cast<uint64_t>(which));
}

bool StateCodec::Refresh(size_t slot) {
    const ChangingCell& cell = cells_[slot];
    uint8_t* cells = current_.data() + recordBytes_;
    int now = Which(cell, CellAtIndex(cell.index));
    if (now < 0)
        return Fail("cell (" + std::to_string(cell.index % kGridWidth) + ", " +
                    std::to_string(cell.index / kGridWidth) + ") took code " +
                    std::to_string(CellAtIndex(cell.index)));
    int was = GetBits(cells, cell.bit, cell.which.bits);
    if (now == was) return true;
    PutBits(cells, cell.bit, cell.which.bits, now);
    cellsKeyHash_ ^= CellKeyHash(slot, was) ^ CellKeyHash(slot, now);
    keyHashKnown_ = false;
    uint64_t change = CellHash(slot, was) ^ CellHash(slot, now);
    wornHash_ ^= change;
    bool worn = cell.codes[0] == TileCollapse2 || cell.codes[0] == TileCollapse1;
    if (!worn) wholeHash_ ^= change;
    return true;
}

bool StateCodec::Follow() {
    bool whole = writes_.overflowed;
    int count = writes_.count;
    writes_.Clear();
    if (whole) {
        std::fill(current_.begin() + static_cast<std::ptrdiff_t>(recordBytes_), current_.end(), 0);
        wornHash_ = wholeHash_ = cellsKeyHash_ = 0;
        keyHashKnown_ = false;
        // Every cell as if it held its first code, then as it is.
        for (size_t slot = 0; slot < cells_.size(); slot++) {
            uint64_t first = CellHash(slot, 0);
            wornHash_ ^= first;
            bool worn = cells_[slot].codes[0] == TileCollapse2 || cells_[slot].codes[0] == TileCollapse1;
            if (!worn) wholeHash_ ^= first;
        }
        for (size_t slot = 0; slot < cells_.size(); slot++)
            if (!Refresh(slot)) return false;
        return true;
    }
    for (int i = 0; i < count; i++) {
        int32_t slot = slotOf_[writes_.cells[i]];
        if (slot >= 0 && !Refresh(static_cast<size_t>(slot))) return false;
    }
    return true;
}

bool StateCodec::EncodeRecord(uint8_t* key) {
    keyHashKnown_ = false;
    std::memset(key, 0, recordBytes_);
    const uint32_t now = GetTickCount();
    BitWriter out(key);
    bool fits = out.Put(Game.PlayerX, column_) && out.Put(Game.PlayerY, row_) && out.Put(Game.PrevCellX, column_) &&
                out.Put(Game.PrevCellY, row_);
    if (!fits) return Fail("the player went beyond the cells the solver follows");
    fits = out.Put(Game.KeyLatch, latch_) && out.Put(Game.SpheresTaken, spheres_) && out.Put(Game.ExitOpened, flag_) &&
           out.Put(Game.JumpStart == 0 ? 0 : static_cast<int32_t>(std::min(Age(Game.JumpStart, now), kJumpAgeCap)) + 1,
                   jump_) &&
           (!hasRocks_ || out.Put(Game.FacingX, facing_)) &&
           (!hasWater_ || out.Put(std::min(Game.WaterCounter, kWaterCountCap), water_)) &&
           (!hasConveyors_ || out.Put(static_cast<int32_t>(std::min(Age(Game.StepClock, now), kStepAgeCap)), step_));
    if (!fits) return Fail("a play value the solver cannot hold");
    for (size_t i = 0; i < movers_.size(); i++) {
        Mover mover = Canonical(Game.Movers[i + 1]);
        fits = out.Put(mover.x, column_) && out.Put(mover.y, row_) && out.Put(mover.dx, direction_) &&
               out.Put(mover.dy, direction_) &&
               out.Put(static_cast<int32_t>(std::min(Age(mover.last, now), kMoverAgeCap)), moverAge_);
        if (!fits) return Fail("mover " + std::to_string(i + 1) + " went beyond the cells the solver follows");
    }
    out.Finish();
    return true;
}

bool StateCodec::Encode(uint8_t* key) {
    if (!Follow() || !EncodeRecord(current_.data())) return false;
    std::memcpy(key, current_.data(), keyBytes_);
    return true;
}

bool StateCodec::EncodeWhole(uint8_t* key) {
    writes_.overflowed = true;
    return Encode(key);
}

uint64_t StateCodec::KeyHash() const {
    if (keyHashKnown_) return keyHash_;
    uint64_t h = kHashStart;
    const uint8_t* record = current_.data();
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= recordBytes_; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, record + at, sizeof word);
        HashMix(h, static_cast<int64_t>(word));
    }
    // The last few bytes as the low bytes of a word: a copy of a length not known
    // ahead would stall the load of the word it is read back from.
    if (at < recordBytes_) {
        uint64_t word = 0;
        for (size_t byte = at; byte < recordBytes_; byte++) word |= uint64_t{record[byte]} << (8 * (byte - at));
        HashMix(h, static_cast<int64_t>(word));
    }
    HashMix(h, static_cast<int64_t>(cellsKeyHash_));
    keyHash_ = HashFinish(h);
    keyHashKnown_ = true;
    return keyHash_;
}

void StateCodec::Places(uint64_t& withWornFloors, uint64_t& withoutThem) {
    Follow();
    uint64_t h = kHashStart;
    HashMix(h, Game.PlayerX);
    HashMix(h, Game.PlayerY);
    HashMix(h, Game.SpheresTaken);
    for (size_t i = 0; i < movers_.size(); i++) {
        const Mover& mover = Game.Movers[i + 1];
        if (mover.kind != MoverRock) continue;
        HashMix(h, mover.x);
        HashMix(h, mover.y);
    }
    uint64_t worn = h;
    HashMix(worn, static_cast<int64_t>(wornHash_));
    HashMix(h, static_cast<int64_t>(wholeHash_));
    withWornFloors = worn;
    withoutThem = h;
}

uint64_t StateCodec::Scene() {
    uint64_t h = 0, without = 0;
    Places(h, without);
    for (size_t i = 0; i < movers_.size(); i++) {
        HashMix(h, Game.Movers[i + 1].x);
        HashMix(h, Game.Movers[i + 1].y);
    }
    return h;
}

bool StateCodec::SceneInKey() const {
    for (size_t i = 0; i < movers_.size(); i++) {
        const Mover& mover = Game.Movers[i + 1];
        Mover kept = Canonical(mover);
        if (kept.x != mover.x || kept.y != mover.y) return false;
    }
    return true;
}

void StateCodec::ReadRecord(const uint8_t* key) {
    BitReader in(key, key + recordBytes_);
    Record& record = restored_;
    record.playerX = in.Get(column_);
    record.playerY = in.Get(row_);
    record.prevCellX = in.Get(column_);
    record.prevCellY = in.Get(row_);
    record.keyLatch = in.Get(latch_);
    record.spheresTaken = in.Get(spheres_);
    record.exitOpened = in.Get(flag_);
    int32_t jump = in.Get(jump_);
    record.jumpStart = jump == 0 ? 0 : static_cast<int32_t>(now_ - static_cast<uint32_t>(jump - 1));
    if (hasRocks_) record.facingX = in.Get(facing_);
    if (hasWater_) record.waterCounter = in.Get(water_);
    if (hasConveyors_) record.stepClock = static_cast<int32_t>(now_ - static_cast<uint32_t>(in.Get(step_)));
    for (size_t i = 0; i < movers_.size(); i++) {
        Mover& mover = record.movers[i];
        mover.x = in.Get(column_);
        mover.y = in.Get(row_);
        mover.dx = in.Get(direction_);
        mover.dy = in.Get(direction_);
        mover.last = static_cast<int32_t>(now_ - static_cast<uint32_t>(in.Get(moverAge_)));
        mover.kind = movers_[i].kind;
    }
    std::memcpy(restoredBytes_.data(), key, recordBytes_);
    restoredRead_ = true;
}

void StateCodec::PutRecordBack() const {
    const int32_t* number = numbers_.data();
#define PUT_BACK(name, initial) Game.name = *number++;
    GAMESTATE_NUMBERS(PUT_BACK)
#undef PUT_BACK
    const Record& record = restored_;
    Game.PlayerX = record.playerX;
    Game.PlayerY = record.playerY;
    Game.PrevCellX = record.prevCellX;
    Game.PrevCellY = record.prevCellY;
    Game.KeyLatch = record.keyLatch;
    Game.SpheresTaken = record.spheresTaken;
    Game.ExitOpened = record.exitOpened;
    Game.JumpStart = record.jumpStart;
    if (hasRocks_) Game.FacingX = record.facingX;
    if (hasWater_) Game.WaterCounter = record.waterCounter;
    if (hasConveyors_) Game.StepClock = record.stepClock;
    std::copy(record.movers.begin(), record.movers.end(), Game.Movers + 1);
}

void StateCodec::Restore(const uint8_t* key) {
    // The cells as the game holds them now, so that only those that differ are written;
    // should one hold a code of none of its own, every cell is written.
    if (!Follow()) {
        for (const ChangingCell& cell : cells_)
            PutCellBack(cell.index, cell.codes[GetBits(key + recordBytes_, cell.bit, cell.which.bits)]);
        writes_.overflowed = true;
        Follow();
    }
    if (!restoredRead_ || std::memcmp(key, restoredBytes_.data(), recordBytes_) != 0) ReadRecord(key);
    PutRecordBack();
    // The cells' part byte by byte: where a byte differs, the cells with bits in it are put back.
    const uint8_t* cells = key + recordBytes_;
    const uint8_t* held = current_.data() + recordBytes_;
    size_t cellBytes = keyBytes_ - recordBytes_;
    size_t slot = 0;
    for (size_t byte = 0; byte < cellBytes; byte++) {
        // Most of the cells are as the game holds them: a word at a time is passed over.
        if (byte % sizeof(uint64_t) == 0 && cellBytes - byte >= sizeof(uint64_t) &&
            std::memcmp(cells + byte, held + byte, sizeof(uint64_t)) == 0) {
            byte += sizeof(uint64_t) - 1;
            continue;
        }
        if (cells[byte] == held[byte]) continue;
        int32_t first = static_cast<int32_t>(byte * 8), last = first + 7;
        while (slot < cells_.size() && cells_[slot].bit + cells_[slot].which.bits - 1 < first) slot++;
        for (size_t at = slot; at < cells_.size() && cells_[at].bit <= last; at++) {
            const ChangingCell& cell = cells_[at];
            PutCellBack(cell.index, cell.codes[GetBits(cells, cell.bit, cell.which.bits)]);
            Refresh(at);
        }
    }
    std::memcpy(current_.data(), key, recordBytes_);
    keyHashKnown_ = false;
    SetVirtualClock(now_);
}
