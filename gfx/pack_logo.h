// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level pack's own logo, the one picture replaced while the game runs.
#pragma once

// Frees PackLogo and makes it anew from "logo.bmp" in PackFolder; without a
// pack folder, or when the path does not fit, there is no logo.
void LoadPackLogo();
