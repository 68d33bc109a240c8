// Writes 5-6-5 pixels (rows from the top) as an RGB PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height);
