// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bitmap and icon resources embedded in the program at build time.
#pragma once

struct EmbeddedResource {
    int number;
    bool icon;
    const unsigned char* bmp;  // a BMP file
    unsigned size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const int kEmbeddedResourceCount;
