// The desktop back end: a real window with SDL2.
#pragma once

#include <string>

struct DesktopConfig {
    int scale = 3;
    std::string recordPath;  // when set, a key script of the session is written there
};

// False, with SDL quiet, when there is no display to open a window on.
bool DisplayAvailable();
void UseDesktopBackend(const DesktopConfig& config);
// Writes the recorded key script (one line per pass with keys down, with its tick); false if it cannot.
bool FinishRecording();
// The keyboard keys for each phone key, for help texts: {phone key, keyboard keys}.
struct KeyHelp {
    const char* phone;
    const char* keyboard;
};
const KeyHelp* DesktopKeyHelp(int& count);
