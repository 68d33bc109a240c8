// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The desktop links Debian's libstb for stb_image; the page builds the
// implementation from the same package's header.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
