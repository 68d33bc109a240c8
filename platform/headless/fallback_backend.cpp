// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The back end a platform call goes to when none was installed.
#include "platform/api/current_backend.h"

#include "platform/headless/headless.h"

Backend& FallbackBackend() {
    // Nothing chosen yet (a tool or a test calling the platform first): run headless, no keys down.
    static const bool chosen = [] {
        if (!InstalledBackend()) UseHeadlessBackend(HeadlessConfig{});
        return true;
    }();
    (void)chosen;
    return *InstalledBackend();
}
