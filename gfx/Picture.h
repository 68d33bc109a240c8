// A picture: 16-bit pixels in the display's format, rows from the top.
#pragma once
#include <cstdint>

struct Picture {
    uint16_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};
