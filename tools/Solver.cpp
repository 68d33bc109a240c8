/*
 * Searches for a winning run by playing the real game loop breadth-first, one pass for each depth.
 * LoadForSolving fills the one global Game and the sizes and flags below, which Take, Restore and
 * StateKey depend on. SolveLevel then restores a saved state, plays a pass with each set of keys
 * and keeps the results whose StateKey is new. The first win thus takes the fewest passes, as far
 * as the key tells states apart. KeyScriptFor writes the keys found as a script.
 */
#include "Solver.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <unordered_set>

#include "core/GameState.h"
#include "app/ModeLoop.h"
#include "level/Grid.h"
#include "level/Tiles.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/paths.h"
#include "platform/winbase.h"
#include "platform/winuser.h"
#include "store/LevelFile.h"

namespace {
// The moves worth trying in a frame.
const std::vector<std::vector<int>> kMoves = {
    {}, {VK_LEFT}, {VK_RIGHT}, {VK_UP}, {VK_DOWN}, {VK_UP, VK_LEFT}, {VK_UP, VK_RIGHT},
};

// Everything of a level in play that the next frames depend on.
struct Snapshot {
    // Filled in the order of GAMESTATE_NUMBERS, which must stay within 128 entries.
    int32_t numbers[128];
    std::vector<int8_t> cells;  // columns 0 to W, rows 0 to H
    std::vector<Mover> movers;
    DWORD tick;
};

int32_t columns = 0, rows = 0;
// Clocks that tick on whether or not the player moves matter only in levels with what they pace.
bool hasWater = false, hasConveyors = false;

// Restore walks the same GAMESTATE_NUMBERS list, so the two agree on the order of the numbers
// without naming fields. A new field that affects play has to be in that list or be saved here by
// hand.
void Take(Snapshot& s) {
    int i = 0;
#define TAKE(name, initial) s.numbers[i++] = Game.name;
    GAMESTATE_NUMBERS(TAKE)
#undef TAKE
    s.cells.resize(static_cast<size_t>(columns) * rows);
    for (int32_t y = 0; y < rows; y++)
        for (int32_t x = 0; x < columns; x++) s.cells[y * columns + x] = static_cast<int8_t>(Game.LevelCells[CellIndex(x, y)]);
    // Movers count from 1, so entry 0 is neither saved nor restored.
    s.movers.assign(Game.Movers + 1, Game.Movers + 1 + Game.MoverCount);
    s.tick = GetTickCount();
}

void Restore(const Snapshot& s) {
    int i = 0;
#define RESTORE(name, initial) Game.name = s.numbers[i++];
    GAMESTATE_NUMBERS(RESTORE)
#undef RESTORE
    for (int32_t y = 0; y < rows; y++)
        for (int32_t x = 0; x < columns; x++) Game.LevelCells[CellIndex(x, y)] = s.cells[y * columns + x];
    std::copy(s.movers.begin(), s.movers.end(), Game.Movers + 1);
    // The clock goes back too: Game holds start times as ticks, and their ages would be wrong
    // against a later clock.
    SetVirtualClock(s.tick);
}

uint64_t Mix(uint64_t hash, int64_t value) {
    hash ^= static_cast<uint64_t>(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * 0x100000001b3ull;
}

// Times matter only up to the point where they stop mattering.
int64_t Age(int32_t tick, int64_t cap) {
    // The subtraction is unsigned, so it holds when the tick counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32.
    int64_t age = static_cast<int64_t>(GetTickCount() - static_cast<uint32_t>(tick));
    return age > cap ? cap : age;
}

// Two states with the same key count as one and the later is dropped. Leaving out something that
// affects play can therefore lose a solution, while adding something that does not multiplies the
// states to visit.
uint64_t StateKey() {
    uint64_t h = 1469598103934665603ull;
    for (int32_t v : {Game.GameMode, Game.PlayerX, Game.PlayerY, Game.KeyLatch, Game.FacingX, Game.PrevCellX,
                      Game.PrevCellY, Game.SpheresTaken, Game.ExitOpened})
        h = Mix(h, v);
    // -1 stands for no jump and cannot be mistaken for an age, as a jump begun on this very tick
    // has age 0.
    h = Mix(h, Game.JumpStart == 0 ? -1 : Age(Game.JumpStart, 751));  // past the longest hang, ages are alike
    // The camera paces the opening scroll; once the view has settled it only draws.
    h = Mix(h, Game.ViewSettled == 0 ? Game.CameraX * 1000 + Game.CameraY : -1);
    // Only the phase counts: 7 and 27 are alike.
    if (hasWater) h = Mix(h, Game.WaterCounter % 20);
    if (hasConveyors) h = Mix(h, Age(Game.StepClock, 81));
    for (int32_t y = 0; y < rows; y++)
        for (int32_t x = 0; x < columns; x++) h = Mix(h, Game.LevelCells[CellIndex(x, y)]);
    for (int32_t m = 1; m <= Game.MoverCount; m++) {
        const Mover& mover = Game.Movers[m];
        for (int32_t v : {mover.x, mover.y, mover.dx, mover.dy}) h = Mix(h, v);
        h = Mix(h, Age(mover.last, 201));
    }
    return h;
}

// Nodes outlive the snapshots and hold just enough to trace a win back: the parent's index, -1 for
// the root, and an index into kMoves.
struct Node {
    int32_t parent;
    int8_t move;
};
}  // namespace

void PlayPass(const std::vector<int>& keys) {
    HoldKeys(keys);
    ModeLoopPass();
}

bool LoadForSolving(const std::string& levelPath, int difficulty) {
    // Rebuilt in place, so that nothing of an earlier level remains and references to the global
    // stay good.
    Game.~GameState();
    new (&Game) GameState();
    UseHeadlessBackend(HeadlessConfig{});
    // The level is read as the editor's working copy, from a folder of the solver's own.
    std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("moxtrel-solver-" + std::to_string(getpid()));
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(levelPath, copy / "Editmode.txt", std::filesystem::copy_options::overwrite_existing);
    std::string copyPhone = copy.string() + "/";
    std::replace(copyPhone.begin(), copyPhone.end(), '/', '\\');
    std::snprintf(Game.MyLevelsFolder, sizeof(Game.MyLevelsFolder), "%s", copyPhone.c_str());
    // LoadLevel takes no arguments, so the folder, difficulty and level number have to be in Game
    // before the call.
    Game.Difficulty = difficulty;
    Game.LevelNumber = EditorLevelNumber;
    LoadLevel();
    if (Game.QuitRequested) return false;
    columns = std::min<int32_t>(std::max(Game.LevelWidth, 0), 149) + 1;
    rows = std::min<int32_t>(std::max(Game.LevelHeight, 0), 165) + 1;
    // These outlive a call, so flags from the previous level must not carry over.
    hasWater = hasConveyors = false;
    for (int32_t y = 0; y < rows; y++)
        for (int32_t x = 0; x < columns; x++) {
            TileCode code = Game.LevelCells[CellIndex(x, y)];
            hasWater = hasWater || code == TileWater;
            hasConveyors = hasConveyors || code == TileTravelatorLeft || code == TileTravelatorRight ||
                           code == TileLift || code == TileSlideLeft || code == TileSlideRight || code == TileFlipSlide ||
                           code == TileFlipFloor;
        }
    // Mode 5 is the one the search treats as in play; a load that ends in any other counts as
    // failed.
    return Game.GameMode == 5;
}

Solution SolveLevel(const std::string& levelPath, const SolverLimits& limits, int difficulty) {
    Solution solution;
    if (!LoadForSolving(levelPath, difficulty)) return solution;
    // The root is node 0, the number given to the first frontier entry. Its move is not read,
    // because the walk back stops at parent -1.
    std::vector<Node> nodes{{-1, 0}};
    std::vector<std::pair<int32_t, Snapshot>> frontier(1);
    frontier[0].first = 0;
    Take(frontier[0].second);
    std::unordered_set<uint64_t> seen{StateKey()};
    for (int depth = 1; depth <= limits.maxPasses && !frontier.empty(); depth++) {
        std::vector<std::pair<int32_t, Snapshot>> next;
        for (const auto& [id, state] : frontier) {
            Restore(state);
            // Before the view settles no key does anything: one move is enough.
            size_t moves = Game.ViewSettled == 0 ? 1 : kMoves.size();
            for (size_t move = 0; move < moves; move++) {
                // The first move uses the state restored above. Each later one has to undo the
                // pass before it.
                if (move > 0) Restore(state);
                PlayPass(kMoves[move]);
                solution.framesPlayed++;
                // Has to come before the test for mode 5, which would throw a win away.
                if (Game.GameMode == 7) {
                    nodes.push_back({id, static_cast<int8_t>(move)});
                    // Walks from the win to the root, so each set of keys goes in at the front to
                    // end up in playing order. A win at depth 3 gives three sets.
                    for (int32_t at = static_cast<int32_t>(nodes.size()) - 1; nodes[at].parent >= 0; at = nodes[at].parent)
                        solution.keys.insert(solution.keys.begin(), kMoves[nodes[at].move]);
                    solution.found = true;
                    solution.passes = depth;
                    solution.statesVisited = seen.size();
                    return solution;
                }
                if (Game.GameMode != 5 || Game.QuitRequested) continue;  // a life lost, or a pause
                // Whatever reached this key earlier took no more passes, so dropping the newcomer
                // costs nothing.
                if (!seen.insert(StateKey()).second) continue;
                if (seen.size() > limits.maxStates) {
                    solution.statesVisited = seen.size();
                    return solution;
                }
                nodes.push_back({id, static_cast<int8_t>(move)});
                next.emplace_back(static_cast<int32_t>(nodes.size()) - 1, Snapshot{});
                // Taken straight after the pass, before the next move's Restore overwrites Game.
                Take(next.back().second);
            }
        }
        // Only two depths of snapshots are held at a time: the old frontier is freed as next goes
        // out of scope.
        frontier.swap(next);
    }
    solution.statesVisited = seen.size();
    return solution;
}

// Joins equal neighbouring frames into one line. With first = 10, the frames right, right, none,
// up give a line for 10-11 and one for 13; frames without keys are left out but still counted.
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
