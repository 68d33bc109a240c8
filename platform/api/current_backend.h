// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The back end every platform call goes to, never absent.
#pragma once
#include "platform/api/backend.h"

// A headless back end with no keys down, installed when nothing was before.
Backend& FallbackBackend();
// The back end in use: the one last installed, or else the fallback.
inline Backend& CurrentBackend() {
    Backend* backend = InstalledBackend();
    return backend ? *backend : FallbackBackend();
}
