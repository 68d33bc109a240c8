// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options: music on or off, and the difficulty.
#pragma once

void OptionsFrame();
