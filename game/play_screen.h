// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The play screen: one frame of a level in play.
#pragma once

// The ring drawn around the player until the view settles.
constexpr int kRingPicture = 132;

void PlayFrame();
