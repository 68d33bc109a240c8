// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen's frame opens by copying the blank frame into the back buffer
// and closes by presenting the back buffer on the display.
#pragma once

void ClearFrame();
void PresentFrame();
