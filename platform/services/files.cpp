// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/crt.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "platform/services/paths.h"
#include "platform/services/safe_files.h"

namespace {
thread_local std::string lastError;
constexpr const char* kOutside = "outside the program folder";
constexpr const char* kNotPlain = "not a plain file";
constexpr off_t kLargestTextFile = 16 << 20;

void Failed(int error) { lastError = std::strerror(error); }

// Text-mode reading: a carriage return right before a line feed is dropped,
// so files written on the phone read the same as files written here. The
// stream reads the file descriptor itself, in whole blocks.
struct TextReader {
    int fd;
    off_t left;  // bytes of the file still to be read: a file that grows while it is read ends at its bound
    off_t position = 0;
    int ahead = -1;  // a byte read past a block's closing carriage return, not yet delivered
};

ssize_t ReadBlock(TextReader& reader, char* buffer, size_t size) {
    size = std::min(size, static_cast<size_t>(reader.left));
    if (size == 0) return 0;
    ssize_t got;
    do got = ::read(reader.fd, buffer, size);
    while (got < 0 && errno == EINTR);
    if (got > 0) reader.left -= got;
    return got;
}

ssize_t ReadText(void* cookie, char* buffer, size_t size) {
    auto* reader = static_cast<TextReader*>(cookie);
    if (size == 0) return 0;
    size_t read = 0;
    if (reader->ahead >= 0) {
        buffer[read++] = static_cast<char>(reader->ahead);
        reader->ahead = -1;
    }
    ssize_t got = ReadBlock(*reader, buffer + read, size - read);
    if (got < 0) return read ? static_cast<ssize_t>(read) : -1;
    read += static_cast<size_t>(got);
    size_t count = 0;
    for (size_t i = 0; i < read; i++) {
        char c = buffer[i];
        if (c == '\r') {
            if (i + 1 < read) {
                if (buffer[i + 1] == '\n') continue;
            } else {
                // The line feed that may follow lies beyond this block.
                char next;
                if (ReadBlock(*reader, &next, 1) == 1) {
                    if (next == '\n') c = '\n';
                    else reader->ahead = static_cast<unsigned char>(next);
                }
            }
        }
        buffer[count++] = c;
    }
    reader->position += static_cast<off_t>(count);
    return static_cast<ssize_t>(count);
}

int SeekText(void* cookie, off64_t* offset, int whence) {
    auto* reader = static_cast<TextReader*>(cookie);
    if (whence == SEEK_SET && *offset == 0) {
        if (::lseek(reader->fd, 0, SEEK_SET) != 0) return -1;
        reader->left = kLargestTextFile;
        reader->position = 0;
        reader->ahead = -1;
        return 0;
    }
    if (whence == SEEK_CUR && *offset == 0) {
        *offset = reader->position;
        return 0;
    }
    return -1;
}

int CloseText(void* cookie) {
    auto* reader = static_cast<TextReader*>(cookie);
    int result = ::close(reader->fd);
    delete reader;
    return result;
}

// Opened without blocking and read only when it is a plain file (perhaps
// through a link that stays in the program folder), so that a pipe or a device named like a game file cannot
// stop the game or feed it without end. The largest file the game reads
// whole, its level index, stays far below the bound.
FILE* OpenText(const std::string& hostPath) {
    if (!paths::InProgramFolder(hostPath)) {
        lastError = kOutside;
        return nullptr;
    }
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Failed(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestTextFile) {
        lastError = S_ISREG(info.st_mode) ? "larger than " + std::to_string(kLargestTextFile) + " bytes" : kNotPlain;
        ::close(fd);
        return nullptr;
    }
    auto* reader = new TextReader{fd, kLargestTextFile};
    FILE* text = fopencookie(reader, "r", cookie_io_functions_t{ReadText, nullptr, SeekText, CloseText});
    if (!text) {
        Failed(errno);
        ::close(fd);
        delete reader;
    }
    return text;
}

// A file opened for writing is a new one, never a link's target, and only in
// the program's folder: a pack cannot point the game's writes anywhere else.
FILE* CreateStream(const std::string& hostPath, const std::string& mode) {
    if (!paths::InProgramFolder(hostPath)) {
        lastError = kOutside;
        return nullptr;
    }
    int fd = safe_files::CreateNew(hostPath);
    FILE* file = fd < 0 ? nullptr : ::fdopen(fd, mode.c_str());
    if (!file) Failed(errno);
    if (!file && fd >= 0) ::close(fd);
    return file;
}

long writeLimit = -1;

// A stream that fails once its byte allowance is spent, like a disk that fills up.
struct LimitedWriter {
    FILE* file;
    long left;
};

ssize_t WriteLimited(void* cookie, const char* buffer, size_t size) {
    auto* writer = static_cast<LimitedWriter*>(cookie);
    if (static_cast<long>(size) > writer->left) {
        writer->left = 0;
        errno = ENOSPC;
        return -1;
    }
    writer->left -= static_cast<long>(size);
    return static_cast<ssize_t>(std::fwrite(buffer, 1, size, writer->file));
}

int CloseLimited(void* cookie) {
    auto* writer = static_cast<LimitedWriter*>(cookie);
    int result = std::fclose(writer->file);
    delete writer;
    return result;
}


// The calls that tests make fail, and the streams whose writes failed that way
// (the runtime's own error flag cannot be set from outside). The game's
// files are used by one thread at a time.
struct FaultPlan {
    bool counting = false;
    ce::FileCall call = ce::FileCall::Write;
    long nth = 0;
    long counted = 0;
};
FaultPlan faults;
std::set<FILE*> failedStreams;
std::set<FILE*> writingStreams;
std::function<void()> filesChanged;

void Changed() {
    if (filesChanged) filesChanged();
}

// Counts the call; true when it is the one to fail, with the error it fails with.
bool FailsNow(ce::FileCall call) {
    if (!faults.counting || call != faults.call) return false;
    faults.counted++;
    if (faults.counted != faults.nth) return false;
    Failed(call == ce::FileCall::Write ? ENOSPC : call == ce::FileCall::Close ? EIO : EACCES);
    return true;
}
}  // namespace

namespace ce {
FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) {
        Failed(EINVAL);
        return nullptr;
    }
    if (mode[0] != 'r' && FailsNow(FileCall::Open)) return nullptr;
    std::string hostMode;
    for (const char* m = mode; *m; m++)
        if (*m != 't') hostMode += *m;
    bool textRead = mode[0] == 'r' && !std::strchr(mode, 'b') && !std::strchr(mode, '+');
    std::string host = paths::ToHost(path);
    if (textRead) return OpenText(host);
    FILE* file = mode[0] == 'w' ? CreateStream(host, hostMode) : std::fopen(host.c_str(), hostMode.c_str());
    if (!file && mode[0] != 'w') Failed(errno);
    if (file && writeLimit >= 0 && mode[0] != 'r') {
        auto* writer = new LimitedWriter{file, writeLimit};
        FILE* limited = fopencookie(writer, "w", cookie_io_functions_t{nullptr, WriteLimited, nullptr, CloseLimited});
        if (!limited) {
            std::fclose(file);
            delete writer;
        }
        file = limited;
    }
    if (file && (mode[0] != 'r' || std::strchr(mode, '+'))) writingStreams.insert(file);
    return file;
}

int fputs(const char* text, FILE* file) {
    if (FailsNow(FileCall::Write)) {
        failedStreams.insert(file);
        return EOF;
    }
    int result = std::fputs(text, file);
    if (result == EOF) Failed(errno);
    return result;
}

int fprintf(FILE* file, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return ce::fputs(text.c_str(), file) == EOF ? -1 : length;
}

int ferror(FILE* file) { return std::ferror(file) || failedStreams.count(file) ? 1 : 0; }

int fclose(FILE* file) {
    failedStreams.erase(file);
    bool written = writingStreams.erase(file) > 0;
    bool injected = FailsNow(FileCall::Close);
    int result = std::fclose(file);  // closed whatever happens, as the runtime does
    if (result != 0) Failed(errno);
    if (written) Changed();
    return injected ? EOF : result;
}

int rename(const char* from, const char* to) {
    if (FailsNow(FileCall::Rename)) return -1;
    std::string target = paths::ToHost(to);
    if (!paths::InProgramFolder(target)) {
        lastError = kOutside;
        return -1;
    }
    if (safe_files::SyncAndRename(paths::ToHost(from), target)) {
        Changed();
        return 0;
    }
    Failed(errno);
    return -1;
}

int remove(const char* path) {
    int result = std::remove(paths::ToHost(path).c_str());
    if (result != 0) Failed(errno);
    else Changed();
    return result;
}

const char* LastError() { return lastError.c_str(); }

FILE* OpenScratch() {
    int fd = memfd_create("moxtrel-scratch", MFD_CLOEXEC);
    FILE* file = fd >= 0 ? fdopen(fd, "w+") : nullptr;
    if (!file) {
        Failed(errno);
        if (fd >= 0) ::close(fd);
    }
    return file;
}
void SetWriteLimit(long bytes) { writeLimit = bytes; }

void WhenFilesChanged(std::function<void()> changed) { filesChanged = std::move(changed); }

void FailCall(FileCall call, long nth) {
    faults = FaultPlan{true, call, nth, 0};
    failedStreams.clear();
}
long CallsCounted() { return faults.counted; }
}  // namespace ce
