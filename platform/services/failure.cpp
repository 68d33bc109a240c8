#include "platform/services/failure.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/services/paths.h"

namespace {
constexpr int kFailureStatus = 1;
std::atomic<bool> endingFailureSaid{false};

void Say(const char* file, const char* reason) {
    std::string path = paths::ToHost(file);
    if (path.empty()) std::fprintf(stderr, "moxtrel: %s\n", reason);
    else std::fprintf(stderr, "moxtrel: %s: %s\n", path.c_str(), reason);
}
}  // namespace

void ReportFileProblem(const char* file, const char* reason) { Say(file, reason); }

void ReportEndingFailure(const char* file, const char* reason) {
    if (!endingFailureSaid.exchange(true)) Say(file, reason);
}

int FailureExitStatus() { return endingFailureSaid ? kFailureStatus : 0; }
