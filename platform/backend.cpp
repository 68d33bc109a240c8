/*
 * Keeps one process-wide pointer to the installed back end, null until InstallBackend is called.
 */
#include "backend.h"

#include <atomic>

namespace {
std::atomic<Backend*> installed{nullptr};
}  // namespace

void InstallBackend(Backend& backend) { installed = &backend; }

Backend* InstalledBackend() { return installed; }
