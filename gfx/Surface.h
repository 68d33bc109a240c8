// A 16-bit pixel surface laid out exactly like the display's frame buffer.
#pragma once
#include <cstdint>

struct Surface {
    uint16_t* Origin = nullptr;  // pixel (0, 0)
    uint16_t* Buffer = nullptr;  // owned memory, or null
    uint32_t Width = 0;
    uint32_t Height = 0;
    int32_t XPitchBytes = 0;
    int32_t YPitchBytes = 0;
    int32_t BitsPerPixel = 0;
    uint32_t FormatFlags = 0;
    int32_t XStep = 0;
    int32_t YStep = 0;
    int32_t MinOffset = 0;
    int32_t MaxOffset = 0;

    Surface();
    explicit Surface(uint16_t* outsidePixels);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

void AttachPixels(Surface& surface, uint16_t* address);
bool AllocatePixels(Surface& surface);
bool SurfaceCopy(Surface& destination, const Surface& source);
bool PutPixel(Surface& surface, int32_t x, int32_t y, uint16_t colour);
