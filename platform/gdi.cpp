#include "winuser.h"

// Stock objects are not drawn with on the desktop; the window paints its own background.
HGDIOBJ GetStockObject(int) { return nullptr; }

HICON LoadIconW(HINSTANCE, LPCWSTR) { return nullptr; }
