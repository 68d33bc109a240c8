// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iconv.h>

#include <string>

#include "platform/api/winbase.h"
#include "platform/services/codepage.h"

// The 8-bit code page is UTF-8. A count of -1 means the string with its
// terminator; an output size of 0 asks for the size needed, as on the phone.

namespace {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The byte order is named because plain "UTF-16" may make iconv put a byte order mark before the
// text.
constexpr const char* kWide = "UTF-16LE";
#else
constexpr const char* kWide = "UTF-16BE";
#endif
// Its low eight bits are zero, so OR-ing a byte in adds it: 0xE9 becomes 0xDCE9.
constexpr char16_t kStrayByte = 0xDC00;

// Converts the whole input in one iconv call. `ok` turns true only if all of it was valid;
// otherwise the text returned may stop partway, so callers check `ok` first.
std::string Convert(const char* to, const char* from, const char* in, size_t inBytes, bool& ok) {
    ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Large enough both ways: an ASCII byte grows to two bytes of UTF-16, and a two-byte unit to
    // at most three of UTF-8.
    std::string out(inBytes * 2 + 4, '\0');
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out.data();
    size_t outLeft = out.size();
    ok = iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

namespace codepage {
// Converts up to the first bad byte, stores that byte as a lone surrogate, and goes on after it.
// The bytes 61 E9 62 give 0x0061, 0xDCE9, 0x0062.
std::u16string WideHostName(const std::string& name) {
    std::u16string wide;
    iconv_t cd = iconv_open(kWide, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return wide;
    char* in = const_cast<char*>(name.data());
    size_t inLeft = name.size();
    std::u16string out(name.size() + 1, u'\0');  // never more units than bytes
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(out.data());
        size_t outLeft = out.size() * sizeof(char16_t);
        bool stray = iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1);
        wide.append(out.data(), out.size() - outLeft / sizeof(char16_t));
        // iconv leaves `in` at the sequence it refused. Taking one byte from there guarantees
        // progress, also when the name ends inside a character.
        if (stray && inLeft > 0) {
            wide += static_cast<char16_t>(kStrayByte | static_cast<unsigned char>(*in));
            in++;
            inLeft--;
        }
    }
    iconv_close(cd);
    return wide;
}
}  // namespace codepage

int WideCharToMultiByte(UINT, DWORD, LPCWSTR wide, int wideCount, char* bytes, int byteCount, const char* defaultChar,
                        BOOL* usedDefault) {
    if (usedDefault) *usedDefault = FALSE;
    if (!wide) return 0;
    // Counting the terminator here makes it part of the output and of the result: "abc" gives 4.
    // With an explicit count, no terminator is added.
    if (wideCount < 0) wideCount = static_cast<int>(std::char_traits<char16_t>::length(wide)) + 1;
    // A unit that UTF-8 cannot carry (a surrogate without its other half)
    // becomes the default character, as on the phone for a character outside its code page.
    std::u16string carried(wide, static_cast<size_t>(wideCount));
    for (size_t i = 0; i < carried.size(); i++) {
        bool high = IsHighSurrogate(carried[i]);
        if (high && i + 1 < carried.size() && IsLowSurrogate(carried[i + 1])) {
            // Steps over the low half too, which would otherwise be taken for a lone surrogate on
            // the next turn.
            i++;
        } else if (high || IsLowSurrogate(carried[i])) {
            carried[i] = static_cast<unsigned char>(defaultChar ? *defaultChar : '?');
            if (usedDefault) *usedDefault = TRUE;
        }
    }
    bool ok;
    std::string out =
        Convert("UTF-8", kWide, reinterpret_cast<const char*>(carried.data()), carried.size() * sizeof(char16_t), ok);
    if (!ok) return 0;
    if (byteCount == 0) return static_cast<int>(out.size());
    // A result that does not fit is not cut: nothing is written and 0 is returned. A euro sign
    // needs 3 bytes, so a buffer of 2 fails.
    if (!bytes || static_cast<int>(out.size()) > byteCount) return 0;
    out.copy(bytes, out.size());
    return static_cast<int>(out.size());
}

// Counts on the wide side are UTF-16 units, so a four-byte UTF-8 character takes two. One
// malformed sequence fails the whole call with 0.
int MultiByteToWideChar(UINT, DWORD, const char* bytes, int byteCount, LPWSTR wide, int wideCount) {
    if (!bytes) return 0;
    if (byteCount < 0) byteCount = static_cast<int>(std::char_traits<char>::length(bytes)) + 1;
    bool ok;
    std::string out = Convert(kWide, "UTF-8", bytes, byteCount, ok);
    if (!ok) return 0;
    int units = static_cast<int>(out.size() / sizeof(char16_t));
    if (wideCount == 0) return units;
    if (!wide || units > wideCount) return 0;
    out.copy(reinterpret_cast<char*>(wide), out.size());
    return units;
}
