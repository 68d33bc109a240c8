#include "backend.h"

#include <atomic>

#include "headless.h"

namespace {
std::atomic<Backend*> installed{nullptr};
}  // namespace

Backend& CurrentBackend() {
    if (!installed) {
        // Nothing chosen yet (a tool or a test calling the platform first): run headless, no keys down.
        static const bool chosen = [] {
            if (!installed) UseHeadlessBackend(HeadlessConfig{});
            return true;
        }();
        (void)chosen;
    }
    return *installed;
}

void InstallBackend(Backend& backend) { installed = &backend; }
