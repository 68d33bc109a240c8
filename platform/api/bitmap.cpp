#include "platform/api/bitmap.h"

#include <SDL.h>

#include <cstring>

namespace {
uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Checks the headers against the file's size before any pixel is read, so a
// lying header can neither read past the data nor ask for a huge picture.
bool PlausibleHeader(const unsigned char* data, size_t size, long largestSide) {
    if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t pixelOffset = Read32(data + 10);
    uint32_t headerSize = Read32(data + 14);
    long width, height;
    unsigned bits, compression = 0, colours = 0;
    if (headerSize == 12) {
        width = Read16(data + 18);
        height = static_cast<int16_t>(Read16(data + 20));
        bits = Read16(data + 24);
    } else if (headerSize >= 40 && size >= 14 + 40) {
        width = static_cast<int32_t>(Read32(data + 18));
        height = static_cast<int32_t>(Read32(data + 22));
        bits = Read16(data + 28);
        compression = Read32(data + 30);
        colours = Read32(data + 46);
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (width < 1 || height < 1 || width > largestSide || height > largestSide) return false;
    bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 24 && bits != 32) return false;
    if (compression != 0 && !(compression == 3 && bits == 32)) return false;
    if (paletted) {
        unsigned most = 1u << bits;
        if (colours == 0 || colours > most) colours = most;
        unsigned entry = headerSize == 12 ? 3 : 4;
        if (14ull + headerSize + static_cast<unsigned long long>(colours) * entry > pixelOffset) return false;
    }
    unsigned long long stride = ((static_cast<unsigned long long>(width) * bits + 31) / 32) * 4;
    return pixelOffset <= size && stride * static_cast<unsigned long long>(height) <= size - pixelOffset;
}
}  // namespace

GdiObject* DecodeBmp(const unsigned char* data, size_t size, long largestSide) {
    if (!PlausibleHeader(data, size, largestSide)) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (!loaded) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return nullptr;
    auto* bitmap = new GdiObject;
    bitmap->width = rgb->w;
    bitmap->height = rgb->h;
    bitmap->rgb.resize(static_cast<size_t>(rgb->w) * rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; y++)
        std::memcpy(&bitmap->rgb[static_cast<size_t>(y) * rgb->w], static_cast<const char*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 4);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    for (auto& pixel : bitmap->rgb) pixel &= 0xFFFFFF;
    return bitmap;
}
