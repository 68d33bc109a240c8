// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the back end asks of the page around the canvas (page/moxtrel.js).
#pragma once

namespace page {
// Stores the player's folder in the browser's storage, now.
void StoreFiles();
// The window's own keys: full screen, or a screenshot downloaded as a PNG.
void WindowKey(int key);
// The program has ended: the page says so.
void Ended();
}  // namespace page
