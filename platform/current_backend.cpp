// The back end every platform call goes to, never absent.
#include "backend.h"
#include "headless.h"

Backend& CurrentBackend() {
    if (!InstalledBackend()) {
        // Nothing chosen yet (a tool or a test calling the platform first): run headless, no keys down.
        static const bool chosen = [] {
            if (!InstalledBackend()) UseHeadlessBackend(HeadlessConfig{});
            return true;
        }();
        (void)chosen;
    }
    return *InstalledBackend();
}
