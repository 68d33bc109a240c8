/*
 * Converts between UTF-16 and UTF-8 through iconv. A negative count is first turned into the
 * length plus the terminator, Convert then builds the whole result in a temporary string, and that
 * is measured or copied out. A failed conversion or too small a buffer returns 0 and leaves the
 * caller's buffer untouched.
 */
#include <iconv.h>

#include <string>

#include "winbase.h"

// The 8-bit code page is UTF-8. A count of -1 means the string with its
// terminator; an output size of 0 asks for the size needed, as on the phone.

namespace {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Naming the byte order keeps iconv from adding a byte order mark.
constexpr const char* kWide = "UTF-16LE";
#else
constexpr const char* kWide = "UTF-16BE";
#endif

std::string Convert(const char* to, const char* from, const char* in, size_t inBytes, bool& ok) {
    ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Room for the worst case: a UTF-8 byte grows to at most 2 bytes of UTF-16, and a 2-byte unit
    // to at most 3 of UTF-8.
    std::string out(inBytes * 2 + 4, '\0');
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out.data();
    size_t outLeft = out.size();
    ok = iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}
}  // namespace

int WideCharToMultiByte(UINT, DWORD, LPCWSTR wide, int wideCount, char* bytes, int byteCount, const char*, BOOL*) {
    if (!wide) return 0;
    // For "hi" this makes 3 units, so the terminator is converted and counted too.
    if (wideCount < 0) wideCount = static_cast<int>(std::char_traits<char16_t>::length(wide)) + 1;
    bool ok;
    std::string out = Convert("UTF-8", kWide, reinterpret_cast<const char*>(wide), wideCount * sizeof(char16_t), ok);
    if (!ok) return 0;
    if (byteCount == 0) return static_cast<int>(out.size());
    if (!bytes || static_cast<int>(out.size()) > byteCount) return 0;
    out.copy(bytes, out.size());
    return static_cast<int>(out.size());
}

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
