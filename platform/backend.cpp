#include "backend.h"

namespace {
Backend* installed = nullptr;
}

Backend& CurrentBackend() { return *installed; }
void InstallBackend(Backend* backend) { installed = backend; }
