// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes pictures as PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 5-6-5 pixels (rows from the top) as an RGB PNG.
bool WritePng(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height);
// 8-bit samples, rows from the top: RGB, or RGBA with alpha.
bool WritePngBytes(const std::string& path, const std::vector<uint8_t>& samples, int width, int height, bool alpha);
