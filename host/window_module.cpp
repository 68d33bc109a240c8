// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/window_module.h"

#include "host/key_config.h"
#include "platform/desktop/desktop.h"
#include "platform/services/notice.h"

namespace {
void UseDesktop(const std::string& recordPath, const std::string& keyConfig, const Screenshot& screenshot) {
    DesktopConfig desktop;
    desktop.recordPath = recordPath;
    std::vector<std::string> keyProblems;
    desktop.keys = ReadKeyConfig(keyConfig, keyProblems);
    for (const std::string& problem : keyProblems) PostNotice(problem);
    desktop.screenshot = screenshot;
    UseDesktopBackend(desktop);
}

constexpr WindowModule kWindow = {DisplayAvailable, ClaimSingleCopy, UseDesktop, FinishRecording, DesktopKeyHelp};
}  // namespace

extern "C" const WindowModule* MoxtrelWindowModule() { return &kWindow; }
