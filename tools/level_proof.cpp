// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_proof.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_state.h"
#include "core/geometry.h"
#include "level/grid.h"
#include "level/tiles.h"
#include "store/text_file.h"
#include "tools/mechanism_use.h"
#include "tools/search_report.h"

namespace {
constexpr int kReplayMargin = 100;  // passes allowed beyond the solution's own, for the replay

// The tiles that put a mechanism into a level. A rock on a switch needs both and
// is counted with the switches; bats are there to be avoided, not used.
struct MechanismTiles {
    Mechanism mechanism;
    std::vector<TileCode> tiles;
};
// A level has a mechanism as soon as one of its tiles is in the grid, so each state a tile can
// start in needs its own entry: a level whose doors all start open still has doors. The order here
// is the order in which unused mechanisms are listed in the verdict.
const std::vector<MechanismTiles> kMechanismTiles = {
    {Mechanism::DoorSwitch, {TileDoorSwitchOff, TileDoorSwitchOn}},
    {Mechanism::FloorSwitch, {TileFloorSwitchOff, TileFloorSwitchOn}},
    {Mechanism::Door, {TileDoorClosed, TileDoorOpen}},
    {Mechanism::Teleporter, {TileTeleporterRed, TileTeleporterBlue, TileTeleporterGreen, TileTeleporterYellow}},
    {Mechanism::Rock, {TileRockStart}},
    {Mechanism::Lift, {TileLift}},
    {Mechanism::SeeSaw, {TileSeeSawRightUp, TileSeeSawLeftUp, TileSeeSawFlat}},
    {Mechanism::Collapse, {TileCollapse2, TileCollapse1}},
    {Mechanism::ClikWall, {TileClikWall}},
    {Mechanism::FlipSlide, {TileFlipSlide}},
    {Mechanism::Travelator, {TileTravelatorLeft, TileTravelatorRight}},
    {Mechanism::Slide, {TileSlideLeft, TileSlideRight}},
    {Mechanism::Water, {TileWater}},
};

// On failure the reason goes into problem and the caller must not use text, which may hold part of
// the file. Directories and devices are turned away before anything is opened.
bool ReadBounded(const std::string& path, std::string& text, std::string& problem) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status)) {
        problem = !std::filesystem::exists(status) ? "no such file" : error ? error.message() : "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    // Room for one byte beyond the limit: a file of just the longest length fills all but that
    // byte and passes, while a longer one fills it and is refused below, without being read to its
    // end.
    text.resize(kLongestLevelFile + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer ends the read with the fail and end-of-file bits set, which
    // is the usual case here, so bad() is asked and not the stream as a whole.
    if (in.bad()) {
        problem = "cannot be read";
        return false;
    }
    if (text.size() > kLongestLevelFile) {
        problem = "longer than any level file (" + std::to_string(kLongestLevelFile) + " bytes)";
        return false;
    }
    return true;
}

// The tiles the loader never sees: beyond the declared width of a row, or in rows after the declared height.
int CellsOutside(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    // One line has been read already. In the current layout it is the line that marks the layout,
    // and three more precede the width; in the old one it was the name itself, so the width comes
    // next.
    int headerLeft = IsCurrentLayout(line.c_str()) ? 3 : 0;  // score, author, name; the old layout starts with the name
    while (headerLeft-- > 0) std::getline(lines, line);
    std::string width, height;
    std::getline(lines, width);
    std::getline(lines, height);
    // A negative size counts as 0 and one beyond the grid as the grid's own, so the column a row's
    // count starts from is in range whatever the header says.
    int32_t columns = std::clamp(ReadNumber(width.c_str()), 0, kGridWidth);
    int32_t rows = std::clamp(ReadNumber(height.c_str()), 0, kGridRows);
    int outside = 0;
    // With 10 columns and 5 rows declared, row 4 is counted from column 10 on and row 5 from
    // column 0. Empty tiles beyond the size are not counted.
    for (int32_t y = 0; std::getline(lines, line); y++)
        for (size_t x = y < rows ? static_cast<size_t>(columns) : 0; x < line.size(); x++)
            if (TileFromChar(line[x]) != TileEmpty) outside++;
    return outside;
}

// Goes by the game's grid, so the level must be loaded and still as it starts.
std::vector<Mechanism> MechanismsPresent() {
    std::vector<bool> inGrid(kTileCodes, false);
    for (int32_t y = 0; y < Game.LevelHeight; y++)
        for (int32_t x = 0; x < Game.LevelWidth; x++) {
            TileCode code = CellAt(x, y);
            // The code indexes inGrid, so one outside the table is passed over.
            if (code >= 0 && code < kTileCodes) inGrid[code] = true;
        }
    std::vector<Mechanism> present;
    for (const auto& entry : kMechanismTiles)
        for (TileCode tile : entry.tiles)
            if (inGrid[tile]) {
                present.push_back(entry.mechanism);
                break;
            }
    return present;
}

// A switch toggled by a rock the player sent is used; so is a flip slide slid
// down as it stands (counted with the slides) as well as flipped.
bool Used(const MechanismUse& use, Mechanism mechanism) {
    bool isSwitch = mechanism == Mechanism::DoorSwitch || mechanism == Mechanism::FloorSwitch;
    // The count does not tell which kind of switch the rock toggled, so it clears both kinds.
    if (isSwitch && use[Mechanism::RockOnSwitch] > 0) return true;
    if (mechanism == Mechanism::FlipSlide && use[Mechanism::Slide] > 0) return true;
    return use[mechanism] > 0;
}

// Plays the solution's keys through the game again and counts what they use. A mechanism listed is
// one this solution does without; another solution might still need it.
void FindUnused(LevelVerdict& verdict, const std::vector<Mechanism>& present, int difficulty) {
    KeyScript script;
    std::string error;
    // Without a script there is no replay, and neverUsed stays empty: an empty list alone does not
    // show that all was used.
    if (!ParseKeyScript(KeyScriptFor(verdict.solution.keys, 0), script, error)) return;
    MechanismUse use =
        ReplayForMechanisms(verdict.path, script, 0, difficulty, verdict.solution.passes + kReplayMargin);
    for (Mechanism mechanism : present)
        if (!Used(use, mechanism)) verdict.neverUsed.push_back(MechanismName(mechanism));
}
}  // namespace

std::string LevelVerdict::Checks() const {
    // An unreadable level never got as far as the check of its cells, so its faults would describe
    // as none.
    if (proof == Proof::Unreadable) return problem;
    std::string text = faults.Describe();
    if (cellsOutside)
        text += (text.empty() ? "" : ", ") + std::to_string(cellsOutside) + " tiles outside the declared size";
    return text.empty() ? "ok" : text;
}

const char* ProofName(Proof proof) {
    switch (proof) {
        case Proof::Proven: return "proven";
        case Proof::NotProven: return "not proven";
        case Proof::Impossible: return "impossible";
        default: return "unreadable";
    }
}

// Goes from the cheap checks to the costly search, and returns at the first that settles the
// matter. The text is read for what the loader drops; the cells and mechanisms are taken from the
// loaded game, so both must follow LoadForSolving and come before SolveLevel.
LevelVerdict ProveLevel(const std::string& path, const SolverOptions& options) {
    LevelVerdict verdict;
    verdict.path = path;
    std::string text;
    if (!ReadBounded(path, text, verdict.problem)) {
        verdict.proof = Proof::Unreadable;
        return verdict;
    }
    verdict.cellsOutside = CellsOutside(text);
    if (!LoadForSolving(path, options.difficulty)) {
        verdict.proof = Proof::Unreadable;
        verdict.problem = "cannot be loaded as a level";
        return verdict;
    }
    verdict.faults = CheckLevelCells();
    std::vector<Mechanism> present = MechanismsPresent();
    const LevelFaults& faults = verdict.faults;
    // One sphere cut off is enough, since all must be collected, but exits count only when all are
    // cut off: with 2 of 3 out of reach the search still goes ahead.
    if (faults.starts == 0 || faults.exits == 0 || faults.spheresCutOff > 0 || faults.exitsCutOff == faults.exits) {
        verdict.proof = Proof::Impossible;
        // With no exits, the none cut off equal the none there are, so the missing exit has to be
        // asked about before the unreachable one.
        verdict.why = faults.starts == 0 ? "the player has nowhere to start"
                      : faults.exits == 0 ? "there is no exit to finish at"
                      : faults.spheresCutOff > 0 ? "a sphere cannot be reached"
                                                 : "no exit can be reached";
        return verdict;
    }
    verdict.solution = SolveLevel(path, options);
    const Solution& solution = verdict.solution;
    if (solution.found) {
        verdict.proof = Proof::Proven;
        FindUnused(verdict, present, options.difficulty);
        return verdict;
    }
    // A search that ended because no way was left settles the level as impossible; one that ended
    // for another reason leaves it open.
    verdict.proof = solution.end == SearchEnd::NoWay ? Proof::Impossible : Proof::NotProven;
    verdict.why = WhySearchEnded(solution, options);
    verdict.nearest = NearestReached(solution.best);
    return verdict;
}
