// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title screen: the main menu, or the level-pack chooser inside its frame.
#pragma once

void TitleFrame();
void MainMenuFrame();
