// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text-mode reading drops a carriage return only right before a line feed,
// wherever the stream's blocks happen to split the pair, and reads only
// plain files of a bounded size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

// A pipe would wait for a writer, a device would never end, a sparse file
// of gigabytes would fill the memory: none is opened, and the reason is said.
TEST(TextStreams, OnlyPlainFilesWithinTheBoundAreOpened) {
    namespace fs = std::filesystem;
    TempFolder folder;
    WriteFile(folder / "plain.txt", "RuffFormat\n");
    fs::create_symlink(folder / "plain.txt", folder / "link.txt");
    ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.txt");
    fs::create_directories(folder / "folder.txt");
    WriteFile(folder / "huge.txt", "");
    ASSERT_EQ(truncate((folder / "huge.txt").c_str(), 1L << 32), 0);
    struct Case {
        const char* name;
        const char* reason;  // nullptr: opened
    } cases[] = {{"plain.txt", nullptr},
                 {"link.txt", nullptr},
                 {"pipe.txt", "not a plain file"},
                 {"zero.txt", "not a plain file"},
                 {"folder.txt", "not a plain file"},
                 {"huge.txt", "larger than 16777216 bytes"}};
    for (const Case& c : cases) {
        FILE* file = ce::fopen(PhonePath(folder / c.name).c_str(), "rt");
        EXPECT_EQ(file != nullptr, c.reason == nullptr) << c.name;
        if (file) std::fclose(file);
        else EXPECT_STREQ(ce::LastError(), c.reason) << c.name;
    }
}
}  // namespace
