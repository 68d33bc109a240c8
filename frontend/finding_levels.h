// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Level discovery at start-up: the "Finding Levels" banner while the packs
// are indexed.
#pragma once

// Reads: BackBuffer, FindingLevelsBanner, TransparentColour, and all that
// BeginLevelIndex and IndexLevelPacks read. Writes: all that they write.
void FindingLevelsFrame();
