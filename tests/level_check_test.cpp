// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/support.h"

namespace {
struct Outcome {
    // -1 when the shell did not exit normally, which matches none of the codes the tests expect
    // (0, 1 and 2).
    int exitCode;
    std::string out;
};

// The arguments go through a shell as they stand, so callers put their own single quotes round
// paths with spaces. The output lands in a temporary folder and is read back while that folder
// still exists.
Outcome Check(const std::string& args) {
    TempFolder folder;
    // Standard error is joined after standard output is redirected, so both end up in the one
    // file; the other way round, errors would miss it.
    std::string command = "'" MOXTREL_CHECK "' " + args + " >'" + folder / "out" + "' 2>&1";
    // The result is a wait status, not an exit code, hence the macros below.
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "out")};
}

// A newline at the end of the text adds no empty last line, so JSON output gives one entry per
// record.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kPack = MOXTREL_SOURCE "/tests/check_pack";

struct Expected {
    // The first two are bare text that the test wraps in quotes; neverUsed is the raw JSON array,
    // compared as it stands.
    std::string proof, checks, neverUsed;
};

// Each level of the pack shows one fault a maker makes.
const std::map<std::string, Expected> kVerdicts = {
    {"idle switch.lev", {"proven", "ok", "[\"door switch\"]"}},
    {"no start.lev", {"impossible", "no start point", "[]"}},
    {"out of jump.lev", {"impossible", "ok", "[]"}},
    {"two starts.lev", {"proven", "2 start points", "[]"}},
};
}  // namespace

TEST(LevelCheck, ReportsEachFaultOfAPackAndFails) {
    Outcome outcome = Check("--json '" + kPack + "'");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out;
    size_t seen = 0;
    for (const auto& line : Lines(outcome.out)) {
        std::string level = JsonRaw(line, "level");
        // The raw value keeps its JSON quotes: "/p/no start.lev" in quotes is cut to no start.lev
        // with the closing quote still on it.
        std::string name = level.substr(level.find_last_of('/') + 1);
        name.pop_back();  // the closing quote
        auto expected = kVerdicts.find(name);
        // An assertion, because the lines below dereference the iterator.
        ASSERT_NE(expected, kVerdicts.end()) << line;
        EXPECT_EQ(JsonRaw(line, "proof"), "\"" + expected->second.proof + "\"") << line;
        EXPECT_EQ(JsonRaw(line, "checks"), "\"" + expected->second.checks + "\"") << line;
        EXPECT_EQ(JsonRaw(line, "never_used"), expected->second.neverUsed) << line;
        seen++;
    }
    // Without this count, empty output would pass, since the loop would check nothing.
    EXPECT_EQ(seen, kVerdicts.size());
}

TEST(LevelCheck, PassesASoundLevelAndTablesItsProof) {
    Outcome outcome = Check("'" MOXTREL_SOURCE "/data/levs/MOX First Steps/01 First Steps.lev'");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("01 First Steps.lev"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("proven in "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("(the shortest)"), std::string::npos) << outcome.out;
}

TEST(LevelCheck, SaysWhyANotProvenLevelWasNot) {
    // The memory limit has to be hit before the one second is up, as the message expected below
    // names it.
    Outcome outcome = Check("--seconds 1 --memory 1 '" MOXTREL_SOURCE "/data/levs/MOX First Steps/23 All Together.lev'");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out;
    EXPECT_NE(outcome.out.find("not proven: gave up at the memory limit of 1 MB"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("nearest reached: "), std::string::npos) << outcome.out;
}

TEST(LevelCheck, TilesBeyondTheDeclaredSizeAreAFault) {
    TempFolder folder;
    // Declared 8 by 3; the file's rows run two columns further and one row lower.
    WriteFile(folder / "spill.lev", "RuffFormat\n0\nA\nSpill\n8\n3\n        \n S    x WW\nWWWWWWWW\nWWWW\n");
    Outcome outcome = Check("'" + folder / "spill.lev" + "'");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out;
    // Two walls past column 8 in the second row and four in the undeclared fourth row make 6.
    EXPECT_NE(outcome.out.find("6 tiles outside the declared size"), std::string::npos) << outcome.out;
}

TEST(LevelCheck, RefusesWhatIsNoLevelWithoutStopping) {
    TempFolder folder;
    WriteFile(folder / "a.lev", std::string(3 << 20, '1'));
    std::string fifo = folder / "b.lev";
    // Opening a pipe that has no writer for reading would normally block, so a check that did not
    // look at the file type first could hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // All three go in one run, so each message below shows that the refusals before it did not end
    // the run.
    Outcome outcome = Check("'" + folder / "a.lev" + "' '" + fifo + "' '" + folder / "missing.lev" + "'");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.out;
    EXPECT_NE(outcome.out.find("longer than any level file"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("b.lev: not a regular file"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("missing.lev: no such file"), std::string::npos) << outcome.out;
}

// 2 marks a command line that cannot be used, apart from the 1 given for a level that fails;
// naming no level counts as the former, while asking for help succeeds.
TEST(LevelCheck, AnswersABadCommandLineWith2) {
    EXPECT_EQ(Check("--seconds 0 x.lev").exitCode, 2);
    EXPECT_EQ(Check("--bogus").exitCode, 2);
    EXPECT_EQ(Check("").exitCode, 2);
    EXPECT_EQ(Check("--help").exitCode, 0);
}
