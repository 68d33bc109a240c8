// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings of the sound stand-in: for tests, and for the window's focus.
#pragma once

namespace sound_library {
// The version FSOUND_GetVersion reports (3.71 unless a test asks otherwise).
void SetReportedVersion(float version);
// Holds every effect and the song where they stand (true), or lets them go on.
void Pause(bool paused);
}  // namespace sound_library
