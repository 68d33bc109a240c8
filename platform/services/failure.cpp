// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/api/failure.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/services/notice.h"
#include "platform/services/paths.h"

namespace {
constexpr int kFailureStatus = 1;
std::atomic<bool> endingFailureSaid{false};
std::mutex endingLock;
std::string endingFailure;

// A null or empty file name gives the reason alone, since ToHost turns null into an empty string.
std::string Line(const char* file, const char* reason) {
    std::string path = paths::ToHost(file);
    return path.empty() ? reason : path + ": " + reason;
}
}  // namespace

void ReportFileProblem(const char* file, const char* reason) { PostNotice(Line(file, reason)); }

void ReportEndingFailure(const char* file, const char* reason) {
    // The exchange lets exactly one caller through, even when threads fail together; later
    // failures are neither stored nor posted.
    if (endingFailureSaid.exchange(true)) return;
    std::string line = Line(file, reason);
    {
        std::lock_guard<std::mutex> guard(endingLock);
        endingFailure = line;
    }
    // Posted after endingLock is released, so the backend that PostNotice calls is not run under
    // it.
    PostNotice(line);
}

std::string EndingFailure() {
    std::lock_guard<std::mutex> guard(endingLock);
    return endingFailure;
}

int FailureExitStatus() { return endingFailureSaid ? kFailureStatus : 0; }
