// Text-mode reading drops a carriage return only right before a line feed,
// wherever the stream's blocks happen to split the pair.
#include <gtest/gtest.h>

#include <string>

#include "platform/api/crt.h"
#include "tests/support/support.h"

namespace {
std::string ReadAll(const std::string& path) {
    FILE* file = ce::fopen(path.c_str(), "rt");
    EXPECT_NE(file, nullptr);
    std::string text;
    char line[512];
    while (file && std::fgets(line, sizeof(line), file)) text += line;
    if (file) std::fclose(file);
    return text;
}

TEST(TextStreams, LineEndsReadAsLineFeedsAcrossEveryBlockBoundary) {
    TempFolder folder;
    // Lines of every length from 1 to 300 put a carriage return at every
    // position of the stream's blocks; a lone one and one at the end stay.
    std::string written, expected;
    for (int length = 1; length <= 300; length++) {
        std::string line(static_cast<size_t>(length), static_cast<char>('a' + length % 26));
        written += line + "\r\n";
        expected += line + "\n";
    }
    written += "lone\rreturn\n\r";
    expected += "lone\rreturn\n\r";
    WriteFile(folder / "lines.txt", written);
    EXPECT_EQ(ReadAll(folder / "lines.txt"), expected);
}
}  // namespace
