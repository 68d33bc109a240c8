// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause menu over a level in play.
#pragma once

void PauseMenuFrame();
