// Settings of the sound stand-in that tests use.
#pragma once

namespace sound_library {
// The version FSOUND_GetVersion reports (3.71 unless a test asks otherwise).
void SetReportedVersion(float version);
}  // namespace sound_library
