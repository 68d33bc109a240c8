// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// For level makers: replays a level's key script and tells which of the
// level's mechanisms the route used, and how often.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/key_script.h"
#include "tools/mechanism_use.h"

namespace {
// Reads the script, lets ReplayForMechanisms play it from its first play pass, and prints the
// counts that are not zero. Results go to standard output and errors to standard error, and the
// exit status tells a script that fails the level from input that could not be used.
constexpr int kUsage = 2, kNotCompleted = 1;
// Stops a script that neither completes nor loses the level from running on forever.
constexpr int kLongestReplay = 100000;  // passes
constexpr int kNormal = 2;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: mechanisms LEVEL.lev SCRIPT\n"
                     "replays the key script (a whole run, as the tests play it) over the level and prints,\n"
                     "one a line, each mechanism the route used and how often; exit status 1 when the\n"
                     "script does not complete the level, 2 when it or the level cannot be read\n");
        return kUsage;
    }
    KeyScript script;
    std::string error;
    std::ifstream in(argv[2]);
    std::ostringstream text;
    text << in.rdbuf();
    // If the file cannot be opened the parser is not run and the error stays empty, which selects
    // the general message below.
    if (!in || !ParseKeyScript(text.str(), script, error)) {
        std::fprintf(stderr, "mechanisms: %s: %s\n", argv[2], error.empty() ? "cannot be read" : error.c_str());
        return kUsage;
    }
    MechanismUse use = ReplayForMechanisms(argv[1], script, FirstPlayPass(script), kNormal, kLongestReplay);
    if (!use.loaded) {
        std::fprintf(stderr, "mechanisms: %s: cannot be loaded as a level\n", argv[1]);
        return kUsage;
    }
    // Prints in the order of the enum, not by how often each was used.
    for (int i = 0; i < kMechanisms; i++)
        if (use.counts[i]) std::printf("%s %d\n", MechanismName(static_cast<Mechanism>(i)), use.counts[i]);
    std::printf("%s in %d passes\n", use.completed ? "completed" : "not completed", use.passes);
    return use.completed ? 0 : kNotCompleted;
}
