// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level-pack chooser: the title's second page.
#pragma once

void PackSelectFrame();
