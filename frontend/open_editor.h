// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The way into the editor from the front end: the editor itself is a layer
// above, run by the mode loop once GameMode says so.
#pragma once

// Opens the editor on its working copy (the main menu's "Editor", the chooser's '*').
void OpenEditor();
