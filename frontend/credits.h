// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The credits, scrolling up the screen in a loop until Back.
#pragma once

void CreditsFrame();
