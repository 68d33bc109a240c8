// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/backend.h"

#include <atomic>

std::atomic<Backend*> installedBackend{nullptr};

void InstallBackend(Backend& backend) { installedBackend = &backend; }
