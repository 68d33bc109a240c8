// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/quiet_alsa.h"

#include <dlfcn.h>

namespace {
// The soname SDL opens; a system without it has no ALSA to be quiet.
constexpr char kAlsaLibrary[] = "libasound.so.2";

// snd_lib_error_handler_t: what went wrong, where, as printf would say it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietAlsa() {
    // Kept open for the program's life, so the handler stays set when SDL opens it too.
    static void* alsa = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(SayNothing);
}
