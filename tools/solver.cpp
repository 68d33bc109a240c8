// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/solver.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

#include "app/mode_loop.h"
#include "core/game_modes.h"
#include "core/game_state.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "platform/api/winuser.h"
#include "platform/headless/headless.h"
#include "platform/services/key_script.h"
#include "platform/services/key_states.h"
#include "store/level_file.h"
#include "tools/distances.h"
#include "tools/open_queue.h"
#include "tools/place_counts.h"
#include "tools/state_codec.h"
#include "tools/state_store.h"

namespace {
// The moves worth trying in a frame; the first holds no key.
const std::vector<std::vector<int>> kMoves = {
    {}, {VK_LEFT}, {VK_RIGHT}, {VK_UP}, {VK_DOWN}, {VK_UP, VK_LEFT}, {VK_UP, VK_RIGHT},
};
constexpr int kIdle = 0;
// The keys the moves hold, a bit each: of the keys the game asks about, those that can tell two moves apart.
const std::vector<int> kMoveKeyCodes = [] {
    std::vector<int> codes;
    for (const std::vector<int>& move : kMoves)
        for (int key : move)
            if (std::find(codes.begin(), codes.end(), key) == codes.end()) codes.push_back(key);
    return codes;
}();
uint32_t MoveKeyBits(const std::bitset<KeyStates::kCount>& keys) {
    uint32_t bits = 0;
    for (size_t i = 0; i < kMoveKeyCodes.size(); i++)
        if (keys.test(static_cast<size_t>(kMoveKeyCodes[i]))) bits |= 1u << i;
    return bits;
}
const std::vector<uint32_t> kMoveKeys = [] {
    std::vector<uint32_t> keys;
    for (const std::vector<int>& move : kMoves) {
        std::bitset<KeyStates::kCount> held;
        for (int key : move) held.set(static_cast<size_t>(key));
        keys.push_back(MoveKeyBits(held));
    }
    return keys;
}();
// The best-first search's own move, in levels with rocks or bats: no key held until
// something moves or changes (a rock or a bat steps, a door opens), for at most
// kLongestWait passes.
constexpr int kWait = 7;
constexpr int kLongestWait = 100;

// Breadth-first search is the default for levels of up to a screen's worth of cells.
constexpr int32_t kScreenCells = 22 * 27;
// The states and the share of the memory the automatic choice gives breadth-first search
// before it tries best-first with the rest: counted, not timed, so that a busy machine
// comes to the same end.
constexpr size_t kBreadthFirstStates = 2000000;
constexpr double kBreadthFirstShare = 0.5;
// A cell takes about two frames: a step, and a frame with the keys up before the next.
constexpr uint64_t kFramesPerCell = 2;
// How much more the best-first search makes of the way ahead than of the way come.
constexpr uint64_t kWayAheadWeight = 3;
// The tiers of the best-first search sit above every priority within one, which
// saturates below them: a queued state takes 12 bytes in each queue.
constexpr uint32_t kHopelessTier = 3;
constexpr int kTierShift = 30;
constexpr uint64_t kHighestPriority = (uint64_t{1} << kTierShift) - 1;
// The distance model's layouts keep within a quarter of the memory.
constexpr size_t kLayoutShare = 4;
// Passes, and states kept, between looks at the clock.
constexpr size_t kClockEvery = 1024;
constexpr size_t kClockEveryState = 64;

// A link names the state a state was reached from and the move that led there.
constexpr uint32_t kMoveBits = 3;
constexpr uint32_t kNoParent = UINT32_MAX >> kMoveBits;
uint32_t LinkOf(uint32_t parent, int move) { return parent << kMoveBits | static_cast<uint32_t>(move); }
uint32_t ParentOf(uint32_t link) { return link >> kMoveBits; }
int MoveOf(uint32_t link) { return static_cast<int>(link & ((1u << kMoveBits) - 1)); }

bool InPlay() { return Game.GameMode == ModePlay && Game.QuitRequested == 0; }

// With no key held the player only moves down by a fall; while he falls no key
// counts, so every other move would lead to this same state.
bool FellWithoutKeys() {
    return Game.PrevCellX != 0 && Game.PrevCellX == Game.PlayerX && Game.PrevCellY == Game.PlayerY - 1;
}

// While the key latch is above 1 no step can be made this frame, and holding a
// key only keeps the latch up: the frame with no key held is the one worth playing.
bool OnlyIdleCounts() { return Game.KeyLatch >= 2; }

class Search {
public:
    Search(const std::string& levelPath, const SolverOptions& options)
        : level_(levelPath), options_(options), deadline_(Deadline()) {}

    Solution Run() {
        if (!LoadForSolving(level_, options_.difficulty)) {
            solution_.end = SearchEnd::NotLoaded;
            return solution_;
        }
        if (!SettleView()) return solution_;
        codec_.emplace();
        distances_.emplace(options_.maxBytes / kLayoutShare, deadline_);
        if (distances_->CutShort()) {
            solution_.best = {Game.SpheresTaken, Game.SpheresTotal, -1};
            solution_.end = SearchEnd::TimeLimit;
            return solution_;
        }
        key_.resize(codec_->KeyBytes());
        start_.resize(codec_->KeyBytes());
        codec_->Encode(start_.data());
        solution_.keyBytes = codec_->KeyBytes();
        solution_.best = distances_->Read().progress;
        bool small = int64_t{Game.LevelWidth} * Game.LevelHeight <= kScreenCells;
        if (options_.search == SearchKind::BreadthFirst ||
            (options_.search == SearchKind::Automatic && small)) {
            // On its own the breadth-first search has the whole budget; tried first, a share of it.
            bool alone = options_.search == SearchKind::BreadthFirst;
            Begin(SearchKind::BreadthFirst, alone ? 1.0 : kBreadthFirstShare);
            if (!alone) stateLimit_ = options_.maxStates > 0 ? std::min(options_.maxStates, kBreadthFirstStates)
                                                             : kBreadthFirstStates;
            if (store_) BreadthFirst();
            bool ranOut = solution_.end == SearchEnd::TimeLimit || solution_.end == SearchEnd::MemoryLimit ||
                          solution_.end == SearchEnd::StateLimit;
            if (alone || solution_.found || !ranOut) return Finish();
        }
        Begin(SearchKind::BestFirst, 1.0);
        if (store_) BestFirst();
        return Finish();
    }

private:
    // A fresh store, from the first state, for a search with a share of the memory.
    void Begin(SearchKind kind, double share) {
        Tally();
        solution_.search = kind;
        solution_.end = SearchEnd::Failed;
        stateLimit_ = options_.maxStates;
        store_.emplace(codec_->KeyBytes(), static_cast<size_t>(static_cast<double>(options_.maxBytes) * share));
        codec_->Restore(start_.data());
        bool added = false;
        if (!Keep(kNoParent, kIdle, added)) store_.reset();
    }

    std::chrono::steady_clock::time_point Deadline() const {
        return started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options_.maxSeconds));
    }

    // Counts in the states of the store, which is then let go.
    void Tally() {
        if (!store_) return;
        solution_.statesVisited += store_->Size();
        solution_.bytesUsed = std::max(solution_.bytesUsed, store_->Bytes());
        store_.reset();
    }

    Solution Finish() {
        Tally();
        return solution_;
    }

    void Fail(const std::string& problem) {
        solution_.end = SearchEnd::Failed;
        solution_.problem = problem;
    }

    // A pass with a move's keys held: only the keys that differ from the pass before are
    // changed, and the sounds played are let go now and then rather than every pass.
    void Play(int move) {
        if (move != heldMove_) {
            for (int key : kMoves[heldMove_]) HoldKey(key, false);
            for (int key : kMoves[move]) HoldKey(key, true);
            heldMove_ = move;
        }
        ModeLoopPass();
        solution_.framesPlayed++;
        if (solution_.framesPlayed % kClockEvery == 0) {
            TakeSoundEvents(sounds_, songs_);
            LookAtTheClock();
        }
    }

    void LookAtTheClock() {
        if (std::chrono::steady_clock::now() > deadline_) outOfTime_ = true;
    }

    // No key does anything before the view settles: those passes are played with none.
    bool SettleView() {
        while (Game.ViewSettled == 0 && InPlay() && settlePasses_ < options_.maxPasses) {
            Play(kIdle);
            settlePasses_++;
        }
        if (Game.GameMode == ModeLevelDone) {
            Found({}, false);
            return false;
        }
        if (!InPlay()) {
            solution_.end = SearchEnd::NoWay;
            return false;
        }
        if (Game.ViewSettled == 0) {
            solution_.end = SearchEnd::PassLimit;
            return false;
        }
        return true;
    }

    // Keeps the game's state, reached from parent by move; false when the search must end.
    // Its key is encoded, unless the caller has just encoded it.
    bool Keep(uint32_t parent, int move, bool& added, const uint8_t* encoded = nullptr) {
        added = false;
        if (!encoded && !codec_->Encode(key_.data())) {
            Fail(codec_->Problem());
            return false;
        }
        if (AtStateLimit()) return false;
        lastId_ = store_->Add(encoded ? encoded : key_.data(), codec_->KeyHash(), LinkOf(parent, move), added);
        if (lastId_ == StateStore::kFull) {
            solution_.end = SearchEnd::MemoryLimit;
            return false;
        }
        if (added) {
            // On a level of many spheres a state's reading can cost more than a thousand passes.
            if (store_->Size() % kClockEveryState == 0) LookAtTheClock();
            reading_ = distances_->Read();
            const Progress& progress = reading_.progress;
            Progress& best = solution_.best;
            if (progress.spheresTaken > best.spheresTaken ||
                (progress.spheresTaken == best.spheresTaken && progress.cellsToGo >= 0 &&
                 (best.cellsToGo < 0 || progress.cellsToGo < best.cellsToGo)))
                best = progress;
        }
        return true;
    }

    bool AtStateLimit() {
        if (stateLimit_ == 0 || store_->Size() < stateLimit_) return false;
        solution_.end = SearchEnd::StateLimit;
        return true;
    }

    // A move's first pass from the state played on from, with the keys the game asked about noted.
    void PlayFirstPass(int move) {
        TakeKeysAsked();
        Play(move);
        firstPasses_[move] = {true, InPlay(), MoveKeyBits(TakeKeysAsked())};
    }

    // The earlier move from the same state whose first pass this move's would play exactly
    // as, or -1: the game asked then only about keys on which the two moves agree, so it
    // would go the same way to the same end. The move is then not played (nor is the state
    // put back for it); its first pass is marked as not played.
    int PlaysAsAnEarlierMove(size_t move) {
        for (size_t before = 0; before < move; before++) {
            const FirstPass& pass = firstPasses_[before];
            if (pass.played && ((kMoveKeys[move] ^ kMoveKeys[before]) & pass.asked) == 0) {
                firstPasses_[move].played = false;
                return static_cast<int>(before);
            }
        }
        return -1;
    }

    bool Stopped() {
        if (outOfTime_) solution_.end = SearchEnd::TimeLimit;
        return outOfTime_;
    }

    void BreadthFirst() {
        uint32_t layerBegin = 0, layerEnd = 1;
        for (int passes = settlePasses_ + 1; layerBegin < layerEnd; passes++) {
            if (passes > options_.maxPasses) {
                solution_.end = SearchEnd::PassLimit;
                return;
            }
            for (uint32_t id = layerBegin; id < layerEnd; id++) {
                const uint8_t* key = store_->Key(id);
                codec_->Restore(key);
                size_t moves = OnlyIdleCounts() ? 1 : kMoves.size();
                for (size_t move = 0; move < moves; move++) {
                    // Such a move leads to the state the earlier one led to, met already or out of
                    // play: all its Keep would do is end the search at its limit of states.
                    int alike = PlaysAsAnEarlierMove(move);
                    if (alike >= 0) {
                        if (firstPasses_[alike].inPlay && AtStateLimit()) return;
                        continue;
                    }
                    if (move > 0) codec_->Restore(key);
                    PlayFirstPass(static_cast<int>(move));
                    if (Game.GameMode == ModeLevelDone) return Found(PathTo(id, static_cast<int>(move)), false);
                    bool fell = move == kIdle && FellWithoutKeys();
                    bool added = false;
                    if (InPlay() && !Keep(id, static_cast<int>(move), added)) return;
                    if (fell) break;
                }
                if (Stopped()) return;
            }
            layerBegin = layerEnd;
            layerEnd = store_->Size();
        }
        solution_.end = SearchEnd::NoWay;
    }

    uint32_t Priority(uint32_t passes) const {
        uint64_t priority = passes + kWayAheadWeight * kFramesPerCell * uint64_t{reading_.cellsLeft};
        return static_cast<uint32_t>(std::min(priority, kHighestPriority));
    }

    // The best-first search takes states from two queues in turn. Each tries them a
    // tier at a time: first those at a place not met before, then the second met at a
    // place, then the rest; and last those the rough model sees no way on from. The
    // queues differ in their places: one tells apart which floors have collapsed, which
    // counts where a worn bridge must be crossed in the right order, and one does not,
    // which keeps a level of many collapsing floors from seeming all new places.
    struct Queue {
        OpenQueue open;
        PlaceCounts places;
    };

    size_t QueueBytes() const {
        size_t bytes = 0;
        for (const Queue& queue : queues_) bytes += queue.open.Bytes() + queue.places.Bytes();
        return bytes;
    }

    // Queues the state just kept, reached in passes; false when memory ran out.
    bool Enqueue(uint32_t passes) {
        uint32_t priority = Priority(passes);
        std::array<uint64_t, 2> places{};
        codec_->Places(places[0], places[1]);
        for (size_t q = 0; q < queues_.size(); q++) {
            Queue& queue = queues_[q];
            uint32_t tier = reading_.hopeless ? kHopelessTier : queue.places.Meet(places[q], kHopelessTier - 1);
            queue.open.Push({tier << kTierShift | priority, passes, lastId_});
        }
        size_t bytes = store_->Bytes() + QueueBytes() + distances_->Bytes() + expanded_.capacity() / 8 +
                       waitKnown_.capacity();
        solution_.bytesUsed = std::max(solution_.bytesUsed, bytes);
        return bytes <= options_.maxBytes;
    }

    // The wait move: frames with no key, played by playIdle, until something in the
    // scene changes; the passes it took. The search and its replay wait alike.
    template <typename PlayIdle>
    uint32_t WaitForAChange(PlayIdle playIdle) {
        uint64_t scene = codec_->Scene();
        uint32_t waited = 0;
        do {
            playIdle();
            waited++;
        } while (InPlay() && waited < kLongestWait && codec_->Scene() == scene);
        return waited;
    }

    // How the search's wait ended: by a change (or the end of play), at a state that
    // passes with no key leave as it is, in a round of states that come again, or at its longest.
    enum class WaitEnd { Change, Still, Round, Longest };

    // The search's wait: as WaitForAChange, but once a pass brings back the key of an
    // earlier pass, the passes from there come round again and again, and while the
    // scene follows from the key it stays as it is too: the wait would last its longest,
    // so it ends at once in the state of the round its longest pass would come to.
    uint32_t Wait(WaitEnd& end) {
        uint64_t scene = codec_->Scene();
        size_t bytes = codec_->KeyBytes();
        waitKeys_.resize(size_t{kLongestWait} * bytes);
        end = WaitEnd::Change;
        for (uint32_t waited = 1;; waited++) {
            Play(kIdle);
            if (!InPlay() || codec_->Scene() != scene) return waited;
            if (waited == kLongestWait) {
                end = WaitEnd::Longest;
                return waited;
            }
            uint8_t* now = &waitKeys_[waited * bytes];
            waitKept_[waited] = codec_->Encode(now);
            if (!waitKept_[waited]) continue;
            waitHashes_[waited] = codec_->KeyHash();
            for (uint32_t before = waited - 1; before > 0; before--) {
                if (!waitKept_[before] || waitHashes_[before] != waitHashes_[waited] ||
                    std::memcmp(&waitKeys_[before * bytes], now, bytes) != 0)
                    continue;
                if (!codec_->SceneInKey()) break;
                uint32_t round = waited - before;
                end = round == 1 ? WaitEnd::Still : WaitEnd::Round;
                if (round > 1) codec_->Restore(&waitKeys_[(before + (kLongestWait - before) % round) * bytes]);
                return kLongestWait;
            }
        }
    }

    // Whether the first pass of a move led where an earlier move from the same state led:
    // it plays on alike, so it ends where that one ended, kept already or out of play.
    bool LedWhereASiblingDid(int move) {
        std::vector<uint8_t>& key = siblingKeys_[move];
        key.resize(codec_->KeyBytes());
        siblingKept_[move] = codec_->Encode(key.data());
        if (!siblingKept_[move]) return false;  // the move's Keep says why
        // Most such keys are looked up next: their slot is fetched while the siblings' are compared.
        store_->Prefetch(codec_->KeyHash());
        for (int before = 0; before < move; before++)
            if (siblingKept_[before] && siblingKeys_[before] == key) return true;
        return false;
    }

    // Plays a move of the best-first search, and then the frames in which only no key
    // counts; the passes it took, 0 for a move that leads where an earlier one did. Fell
    // says whether its first pass, with no key, was a fall.
    uint32_t PlayStraightOn(int move, bool& fell, WaitEnd& waitEnd) {
        uint32_t passes = 0;
        if (move == kWait) {
            passes = Wait(waitEnd);
        } else {
            PlayFirstPass(move);
            passes++;
            siblingKept_[move] = false;
            if (InPlay() && LedWhereASiblingDid(move)) return 0;
        }
        fell = move == kIdle && FellWithoutKeys();
        while (InPlay() && OnlyIdleCounts()) {
            Play(kIdle);
            passes++;
        }
        return passes;
    }

    // A wait's first pass leads to the state the move with no key kept; when the wait goes
    // on with the scene as it was, and that state's scene follows from its key, that state's
    // own wait goes on alike to the same end, one pass shorter: it is known. By state, the
    // passes its wait takes (kStillWait: to a state no pass changes), 0 when not known.
    static constexpr uint8_t kStillWait = UINT8_MAX;

    // The states nearest the goal first, a tier at a time, from the two queues in turn.
    void BestFirst() {
        queues_ = {};
        bestFirstMoves_ = Game.MoverCount > 0 ? kWait + 1 : kMoves.size();
        reading_ = distances_->Read();
        for (Queue& queue : queues_) queue.open.Push({Priority(0), 0, 0});
        expanded_.assign(1, false);
        waitKnown_.assign(1, 0);
        for (size_t turn = 0; !queues_[0].open.Empty() || !queues_[1].open.Empty(); turn++) {
            OpenQueue& open = queues_[turn % queues_.size()].open;
            if (open.Empty()) continue;
            Open at = open.Pop();
            // The other queue's first state is likely the next played on from: its key is
            // fetched while this one's moves are played.
            const OpenQueue& next = queues_[(turn + 1) % queues_.size()].open;
            if (!next.Empty()) __builtin_prefetch(store_->Key(next.Top().id));
            if (expanded_[at.id]) continue;
            expanded_[at.id] = true;
            if (settlePasses_ + static_cast<int64_t>(at.passes) >= options_.maxPasses) {
                passLimited_ = true;
                continue;
            }
            const uint8_t* key = store_->Key(at.id);
            codec_->Restore(key);
            size_t moves = OnlyIdleCounts() ? 1 : bestFirstMoves_;
            uint8_t waitKnown = waitKnown_[at.id];
            uint32_t idleId = kNoParent;  // the state the move with no key kept, if its scene follows from its key
            for (size_t move = 0; move < moves; move++) {
                if (move == kWait && waitKnown > 0) break;  // it ends where a wait met already ended
                // It ends where the earlier move ended, kept already or out of play.
                if (move != kWait && PlaysAsAnEarlierMove(move) >= 0) {
                    siblingKept_[move] = false;
                    continue;
                }
                if (move > 0) codec_->Restore(key);
                bool fell = false;
                WaitEnd waitEnd = WaitEnd::Longest;
                uint32_t played = PlayStraightOn(static_cast<int>(move), fell, waitEnd);
                if (played == 0) continue;
                uint32_t passes = at.passes + played;
                if (Game.GameMode == ModeLevelDone) return Found(PathTo(at.id, static_cast<int>(move)), true);
                bool added = false;
                if (InPlay()) {
                    // A move of one pass was encoded already, to be told apart from its siblings.
                    bool encoded = move != kWait && played == 1 && siblingKept_[move];
                    if (!Keep(at.id, static_cast<int>(move), added, encoded ? siblingKeys_[move].data() : nullptr))
                        return;
                    if (added) {
                        expanded_.push_back(false);
                        waitKnown_.push_back(0);
                        if (!Enqueue(passes)) {
                            solution_.end = SearchEnd::MemoryLimit;
                            return;
                        }
                    }
                    if (move == kIdle && codec_->SceneInKey()) {
                        idleId = lastId_;
                        // A wait known from here goes on through the state this move kept.
                        if (waitKnown == kStillWait || waitKnown > 1)
                            waitKnown_[idleId] = waitKnown == kStillWait ? kStillWait : waitKnown - 1;
                    }
                }
                // A round's wait from the state after its first pass would come round to another of its states.
                bool sameEnd = waitEnd == WaitEnd::Change || waitEnd == WaitEnd::Still;
                if (move == kWait && idleId != kNoParent && sameEnd && played > 1)
                    waitKnown_[idleId] = waitEnd == WaitEnd::Still ? kStillWait : static_cast<uint8_t>(played - 1);
                if (fell) break;
            }
            if (Stopped()) return;
        }
        solution_.end = passLimited_ ? SearchEnd::PassLimit : SearchEnd::NoWay;
    }

    // The moves from the search's first state to this one, and then the last move.
    std::vector<int> PathTo(uint32_t id, int lastMove) const {
        std::vector<int> moves{lastMove};
        for (uint32_t link = store_->Link(id); ParentOf(link) != kNoParent; link = store_->Link(ParentOf(link)))
            moves.push_back(MoveOf(link));
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    // Plays the moves again from a fresh load, as the search played them, and keeps the
    // keys only when they complete the level on the last pass.
    void Found(const std::vector<int>& moves, bool idleStraightOn) {
        std::vector<std::vector<int>> keys;
        bool replayed = LoadForSolving(level_, options_.difficulty);
        auto play = [&](int move) {
            replayed = replayed && InPlay();
            keys.push_back(kMoves[move]);
            PlayPass(kMoves[move]);
        };
        for (int pass = 0; pass < settlePasses_; pass++) play(kIdle);
        for (int move : moves) {
            if (move == kWait) WaitForAChange([&] { play(kIdle); });
            else play(move);
            while (idleStraightOn && InPlay() && OnlyIdleCounts()) play(kIdle);
        }
        if (!replayed || Game.GameMode != ModeLevelDone) {
            Fail("the keys found do not complete the level when played again");
            return;
        }
        solution_.found = true;
        solution_.shortest = !idleStraightOn;
        solution_.end = SearchEnd::Solved;
        solution_.passes = static_cast<int>(keys.size());
        solution_.keys = std::move(keys);
    }

    std::string level_;
    SolverOptions options_;
    Solution solution_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point deadline_;
    int settlePasses_ = 0;
    bool outOfTime_ = false, passLimited_ = false;
    size_t stateLimit_ = 0;          // states the running search may keep; 0: no limit
    Distances::Reading reading_;     // of the state kept last
    std::optional<StateCodec> codec_;
    std::optional<StateStore> store_;
    std::optional<Distances> distances_;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> start_;  // the key of the first state
    uint32_t lastId_ = 0;
    std::array<Queue, 2> queues_;
    size_t bestFirstMoves_ = 0;  // the moves the best-first search tries
    std::vector<bool> expanded_;  // by state id: whether the best-first search has played on from it
    // Of each pass of the wait: its key, whether it could be encoded, and its hash.
    std::vector<uint8_t> waitKeys_;
    std::array<bool, kLongestWait> waitKept_{};
    std::array<uint64_t, kLongestWait> waitHashes_{};
    std::array<std::vector<uint8_t>, kWait> siblingKeys_;  // after the first pass of each move from a state
    std::array<bool, kWait> siblingKept_{};
    // Of the first pass of each move from the state played on from: whether it was played,
    // whether play went on after it, and the keys the game asked about in it.
    struct FirstPass {
        bool played = false, inPlay = false;
        uint32_t asked = 0;  // of the moves' keys, as kMoveKeys
    };
    std::array<FirstPass, kWait> firstPasses_;
    std::vector<uint8_t> waitKnown_;  // by state id: the passes its wait takes, when known
    int heldMove_ = kIdle;        // the move whose keys are down; a fresh load holds none
    std::vector<std::string> sounds_, songs_;
};
}  // namespace

void PlayPass(const std::vector<int>& keys) {
    HoldKeys(keys);
    ModeLoopPass();
    // Nothing listens to the sounds played: they are let go rather than gathered pass after pass.
    static std::vector<std::string> sounds, songs;
    TakeSoundEvents(sounds, songs);
}

bool LoadForSolving(const std::string& levelPath, int difficulty) {
    Game.~GameState();
    new (&Game) GameState();
    UseHeadlessBackend(HeadlessConfig{});
    // The level is read as the editor's working copy, from a folder of the solver's own.
    std::error_code error;
    std::filesystem::path copy =
        std::filesystem::temp_directory_path(error) / ("moxtrel-solver-" + std::to_string(getpid()));
    if (error || !std::filesystem::is_regular_file(levelPath, error)) return false;
    std::filesystem::create_directories(copy, error);
    std::filesystem::copy_file(levelPath, copy / "Editmode.txt", std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        std::filesystem::remove_all(copy, error);
        return false;
    }
    std::string copyPhone = copy.string() + "/";
    std::replace(copyPhone.begin(), copyPhone.end(), '/', '\\');
    std::snprintf(Game.MyLevelsFolder, sizeof(Game.MyLevelsFolder), "%s", copyPhone.c_str());
    Game.Difficulty = difficulty;
    Game.LevelNumber = EditorLevelNumber;
    LoadLevel();
    std::filesystem::remove_all(copy, error);
    return Game.QuitRequested == 0 && Game.GameMode == ModePlay;
}

int PassesToComplete(const std::string& levelPath, const KeyScript& script, int first, int difficulty, int maxPasses) {
    if (!LoadForSolving(levelPath, difficulty)) return -1;
    for (int pass = 0; pass < maxPasses && InPlay(); pass++) {
        PlayPass(script.KeysAt(first + pass));
        if (Game.GameMode == ModeLevelDone) return pass + 1;
    }
    return 0;
}

Solution SolveLevel(const std::string& levelPath, const SolverOptions& options) {
    return Search(levelPath, options).Run();
}

std::string KeyScriptFor(const std::vector<std::vector<int>>& keys, int first) {
    std::string script;
    for (size_t i = 0; i < keys.size();) {
        size_t end = i;
        while (end + 1 < keys.size() && keys[end + 1] == keys[i]) end++;
        if (!keys[i].empty()) {
            script += std::to_string(first + i);
            if (end > i) script += "-" + std::to_string(first + end);
            for (int key : keys[i]) script += std::string(" ") + KeyName(key);
            script += "\n";
        }
        i = end + 1;
    }
    return script;
}
