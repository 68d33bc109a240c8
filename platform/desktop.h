// The desktop back end: a real window with SDL2.
#pragma once

struct DesktopConfig {
    int scale = 3;
};

// False, with SDL quiet, when there is no display to open a window on.
bool DisplayAvailable();
void UseDesktopBackend(const DesktopConfig& config);
// The keyboard keys for each phone key, for help texts: {phone key, keyboard keys}.
struct KeyHelp {
    const char* phone;
    const char* keyboard;
};
const KeyHelp* DesktopKeyHelp(int& count);
