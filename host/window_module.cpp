// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/window_module.h"

#include <SDL.h>

#include <cstdio>

#include "host/key_config.h"
#include "host/settings.h"
#include "platform/api/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/services/notice.h"

namespace {
// Order matters here: the keys and settings must be in the config before UseDesktopBackend takes
// it, and the window's settings are read back only after the game has returned.
int RunWindow(const WindowRun& run, bool& recorded) {
    DesktopConfig desktop;
    desktop.recordPath = run.recordPath;
    // An empty folder keeps the path empty, where joining would give "/keys.conf" at the root.
    std::string keyConfig = run.configFolder.empty() ? "" : run.configFolder + "/keys.conf";
    std::vector<std::string> keyProblems;
    desktop.keys = ReadKeyConfig(keyConfig, SDL_GetKeyFromName, keyProblems);
    for (const std::string& problem : keyProblems) PostNotice(problem);
    std::string settingsPath = run.configFolder.empty() ? "" : run.configFolder + "/settings.conf";
    std::vector<std::string> settingsProblems;
    desktop.settings = ReadSettings(settingsPath, settingsProblems);
    for (const std::string& problem : settingsProblems) PostNotice(problem);
    desktop.screenshot = run.screenshot;
    desktop.help = run.help;
    UseDesktopBackend(desktop);
    int result = run.runGame();
    // Showing the failure leaves result alone: the caller still gets the game's own status.
    if (FailureExitStatus()) ShowEndingFailure(EndingFailure());
    recorded = FinishRecording();
    // A failed write is only reported on stderr, and without a config folder nothing is written.
    if (std::string error; !settingsPath.empty() && !WriteSettings(settingsPath, CurrentWindowSettings(), error))
        std::fprintf(stderr, "moxtrel: %s: not written (%s)\n", settingsPath.c_str(), error.c_str());
    return result;
}

// Filled by position: the first two entries share a type, so swapping them would still compile.
constexpr WindowModule kWindow = {DisplayAvailable, ClaimSingleCopy, RunWindow, DesktopKeyHelp};
}  // namespace

extern "C" const WindowModule* MoxtrelWindowModule() { return &kWindow; }
