// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// The window's place before it covered the display without a window manager.
struct Windowed {
    bool covering = false;
    int x = 0, y = 0, width = 0, height = 0;
};
Windowed windowed;

// Xlib hands errors to one process-wide handler, so the handler's finding has to travel through a
// global.
bool xFailed = false;
int NoteXError(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

// A window manager names a window of its own on the root window, and names it
// there too; a name left behind by one that has gone leads nowhere.
bool X11HasWindowManager(Display* display) {
    // With True, no atom is created: if nobody on this display has ever used the name, there can
    // be no window manager to find.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    auto supporting = [&](Window window, Window& named) {
        Atom type;
        int format;
        unsigned long count = 0, left;
        unsigned char* data = nullptr;
        // The reply must be exactly one item of type WINDOW; a missing property gives count 0 and
        // leaves `named` untouched.
        bool found = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                                        &data) == Success &&
                     type == XA_WINDOW && count == 1;
        if (found) named = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return found;
    };
    Window child = 0, self = 0;
    if (!supporting(DefaultRootWindow(display), child)) return false;
    // Errors from earlier requests still go to the previous handler; without this sync they would
    // set xFailed and hide a living window manager.
    XSync(display, False);
    xFailed = false;
    auto previous = XSetErrorHandler(NoteXError);
    bool alive = supporting(child, self);
    XSync(display, False);
    XSetErrorHandler(previous);
    // A destroyed window sets xFailed, and an id since reused by another program does not name
    // itself.
    return alive && !xFailed && self == child;
}

bool HasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the structure only if it is told which version of it the caller was built with.
    SDL_VERSION(&info.version);
    // Other desktops (Wayland) always have their compositor.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    return X11HasWindowManager(info.info.x11.display);
}
}  // namespace

// Leaves the covering state first, since SDL's own full-screen flag is not set in that state and
// would send the call down the wrong branch.
void SwitchFullScreen(SDL_Window* window) {
    if (windowed.covering) {
        windowed.covering = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.width, windowed.height);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        return;
    }
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    if (full || HasWindowManager(window)) {
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    // Set only once the bounds are known. Place and size are read before the border goes and the
    // window moves, because leaving restores exactly these values.
    windowed.covering = true;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
}

bool CoversTheScreen(SDL_Window* window) {
    return windowed.covering || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}
