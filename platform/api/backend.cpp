#include "platform/api/backend.h"

#include <atomic>

std::atomic<Backend*> installedBackend{nullptr};

void InstallBackend(Backend& backend) { installedBackend = &backend; }
