/*
 * Opens, renames and removes files after translating their paths with paths::ToHost. fopen hands
 * back a plain stream, or one built with fopencookie whose callbacks filter text reads or cap the
 * bytes written. Each such stream owns a small heap record and the real FILE, and both go when it
 * is closed. The write limit is a shared setting that has to be made before the file is opened.
 */
#include "crt.h"

#include <cstring>
#include <string>

#include "paths.h"

namespace {
// Text-mode reading: a carriage return right before a line feed is dropped,
// so files written on the phone read the same as files written here.
struct TextReader {
    FILE* file;
    // Counts bytes handed out, after dropped carriage returns, so it is not an offset in the real
    // file.
    off_t position = 0;
};

ssize_t ReadText(void* cookie, char* buffer, size_t size) {
    auto* reader = static_cast<TextReader*>(cookie);
    size_t read = std::fread(buffer, 1, size, reader->file);
    size_t count = 0;
    for (size_t i = 0; i < read; i++) {
        char c = buffer[i];
        if (c == '\r') {
            if (i + 1 < read) {
                if (buffer[i + 1] == '\n') continue;
            } else {
                // The line feed that may follow lies beyond this block.
                int next = getc(reader->file);
                // The line feed is already consumed, so it takes the place of the carriage return;
                // another character is pushed back for the next block.
                if (next == '\n') c = '\n';
                else if (next != EOF) ungetc(next, reader->file);
            }
        }
        buffer[count++] = c;
    }
    reader->position += static_cast<off_t>(count);
    return static_cast<ssize_t>(count);
}

// Only rewinding and asking for the position work, since an offset in the filtered text has no
// fixed place in the file.
int SeekText(void* cookie, off64_t* offset, int whence) {
    auto* reader = static_cast<TextReader*>(cookie);
    if (whence == SEEK_SET && *offset == 0) {
        rewind(reader->file);
        reader->position = 0;
        return 0;
    }
    if (whence == SEEK_CUR && *offset == 0) {
        *offset = reader->position;
        return 0;
    }
    return -1;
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
        // Spends the rest of the allowance: with 100 bytes left a write of 150 fails, and so does
        // one of 10 after it.
        writer->left = 0;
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

int CloseText(void* cookie) {
    auto* reader = static_cast<TextReader*>(cookie);
    int result = fclose(reader->file);
    delete reader;
    return result;
}
}  // namespace

namespace ce {
FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    std::string hostMode;
    // Standard fopen modes have no t, so "rt" goes on as "r".
    for (const char* m = mode; *m; m++)
        if (*m != 't') hostMode += *m;
    bool textRead = mode[0] == 'r' && !std::strchr(mode, 'b') && !std::strchr(mode, '+');
    FILE* file = std::fopen(paths::ToHost(path).c_str(), hostMode.c_str());
    if (file && writeLimit >= 0 && mode[0] != 'r') {
        auto* writer = new LimitedWriter{file, writeLimit};
        FILE* limited = fopencookie(writer, "w", cookie_io_functions_t{nullptr, WriteLimited, nullptr, CloseLimited});
        if (!limited) {
            std::fclose(file);
            delete writer;
        }
        return limited;
    }
    if (!file || !textRead) return file;
    auto* reader = new TextReader{file};
    FILE* text = fopencookie(reader, "r", cookie_io_functions_t{ReadText, nullptr, SeekText, CloseText});
    if (!text) {
        std::fclose(file);
        delete reader;
    }
    return text;
}

int rename(const char* from, const char* to) { return std::rename(paths::ToHost(from).c_str(), paths::ToHost(to).c_str()); }
int remove(const char* path) { return std::remove(paths::ToHost(path).c_str()); }
void SetWriteLimit(long bytes) { writeLimit = bytes; }
}  // namespace ce
