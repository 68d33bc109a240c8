// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/api/aygshell.h"
#include "platform/api/bitmap.h"
#include "platform/api/resources.h"
#include "platform/api/winbase.h"
#include "platform/api/winuser.h"
#include "platform/services/paths.h"

struct DeviceContext {
    HGDIOBJ selected = nullptr;
};

namespace {
DeviceContext screenContext;

// Image files (pack logos, 172 by 70 pixels) are at most this wide and tall,
// and no larger than such a picture at 32 bits with its headers and palette.
constexpr long kLargestImageSide = 1024;
constexpr std::streamoff kLargestImageFileBytes = kLargestImageSide * kLargestImageSide * 4 + (64 << 10);

// Bytes in a row of a 24-bit section: rows are padded to whole 32-bit words.
int SectionStride(int width) { return ((width * 24 + 31) / 32) * 4; }

const EmbeddedResource* FindResource(LPCWSTR name, bool icon) {
    auto number = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    for (int i = 0; i < kEmbeddedResourceCount; i++)
        if (kEmbeddedResources[i].number == number && kEmbeddedResources[i].icon == icon) return &kEmbeddedResources[i];
    return nullptr;
}

HBITMAP LoadResource(LPCWSTR name, bool icon) {
    const EmbeddedResource* resource = FindResource(name, icon);
    if (!resource) return nullptr;
    GdiObject* object = DecodeBmp(resource->bmp, resource->size);
    if (object && icon) object->kind = GdiObject::kIcon;
    return object;
}

// Colour of pixel x, y of a bitmap or a section, as 0x00RRGGBB.
uint32_t ReadPixel(const GdiObject& object, int x, int y) {
    if (object.kind != GdiObject::kSection) return object.rgb[static_cast<size_t>(y) * object.width + x];
    int stride = SectionStride(object.width);
    int row = object.header.biHeight > 0 ? object.height - 1 - y : y;
    const unsigned char* p = &object.section[static_cast<size_t>(row) * stride + x * 3];
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

void WritePixel(GdiObject& object, int x, int y, uint32_t rgb) {
    if (object.kind != GdiObject::kSection) {
        object.rgb[static_cast<size_t>(y) * object.width + x] = rgb;
        return;
    }
    int stride = SectionStride(object.width);
    int row = object.header.biHeight > 0 ? object.height - 1 - y : y;
    unsigned char* p = &object.section[static_cast<size_t>(row) * stride + x * 3];
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
}
}  // namespace

HGDIOBJ GetStockObject(int) {
    static GdiObject whiteBrush = [] {
        GdiObject brush;
        brush.kind = GdiObject::kBrush;
        return brush;
    }();
    return &whiteBrush;
}

// Icons are shared, as loaded icons are on the phone: one per resource, kept for the whole run.
HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    static std::map<LPCWSTR, std::unique_ptr<GdiObject>> icons;
    auto& icon = icons[name];
    if (!icon) icon.reset(LoadResource(name, true));
    return icon.get();
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) { return LoadResource(name, false); }

int GetObjectW(HGDIOBJ object, int size, void* buffer) {
    if (!object || object->kind == GdiObject::kBrush || size < static_cast<int>(sizeof(BITMAP)) || !buffer) return 0;
    auto* info = static_cast<BITMAP*>(buffer);
    info->bmType = 0;
    info->bmWidth = object->width;
    info->bmHeight = object->height;
    info->bmPlanes = 1;
    info->bmBitsPixel = object->kind == GdiObject::kSection ? 24 : 32;
    info->bmWidthBytes = object->kind == GdiObject::kSection ? SectionStride(object->width) : object->width * 4;
    info->bmBits = object->kind == GdiObject::kSection ? object->section.data() : nullptr;
    return sizeof(BITMAP);
}

HDC GetDC(HWND) { return &screenContext; }
int ReleaseDC(HWND, HDC) { return 1; }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    long height = h.biHeight < 0 ? -static_cast<long>(h.biHeight) : h.biHeight;
    // Sections are made only to receive bitmaps: 24 bits, uncompressed.
    if (h.biSize < 40 || h.biBitCount != 24 || h.biCompression != BI_RGB || h.biWidth < 1 || height < 1 ||
        h.biWidth > kLargestBitmapSide || height > kLargestBitmapSide)
        return nullptr;
    auto* section = new GdiObject;
    section->kind = GdiObject::kSection;
    section->width = h.biWidth;
    section->height = static_cast<int>(height);
    section->header = h;
    section->section.assign(static_cast<size_t>(SectionStride(section->width)) * height, 0);
    if (bits) *bits = section->section.data();
    return section;
}

HDC CreateCompatibleDC(HDC) { return new DeviceContext; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc) return nullptr;
    HGDIOBJ previous = dc->selected;
    dc->selected = object;
    return previous;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    if (!destination || !source || !destination->selected || !source->selected || rop != SRCCOPY) return FALSE;
    GdiObject& to = *destination->selected;
    const GdiObject& from = *source->selected;
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            int fx = sourceX + column, fy = sourceY + row, tx = x + column, ty = y + row;
            if (fx < 0 || fy < 0 || fx >= from.width || fy >= from.height) continue;
            if (tx < 0 || ty < 0 || tx >= to.width || ty >= to.height) continue;
            WritePixel(to, tx, ty, ReadPixel(from, fx, fy));
        }
    }
    return TRUE;
}

BOOL DeleteDC(HDC dc) {
    if (!dc || dc == &screenContext) return FALSE;
    delete dc;
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object || object->kind == GdiObject::kBrush || object->kind == GdiObject::kIcon) return FALSE;
    delete object;
    return TRUE;
}

HBITMAP SHLoadImageFile(LPCWSTR path) {
    if (!path) return nullptr;
    char narrow[1024] = {};
    BOOL lossy = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof(narrow), nullptr, &lossy) == 0 || lossy) return nullptr;
    // Only a plain file is read: a pipe or a device would never end.
    std::string host = paths::ToHost(narrow);
    std::error_code error;
    if (!std::filesystem::is_regular_file(host, error)) return nullptr;
    std::ifstream file(host, std::ios::binary);
    if (!file) return nullptr;
    // The shell's images are pictures for a small screen: a file larger than
    // any of them needs is not read, and a larger picture is not decoded.
    file.seekg(0, std::ios::end);
    std::streamoff length = file.tellg();
    if (length <= 0 || length > kLargestImageFileBytes) return nullptr;
    file.seekg(0);
    std::vector<unsigned char> data(static_cast<size_t>(length));
    file.read(reinterpret_cast<char*>(data.data()), length);
    if (!file) return nullptr;
    return DecodeBmp(data.data(), data.size(), kLargestImageSide);
}
