// Where the program lives, as the host gives it, and phone paths on the host.
#pragma once
#include <string>

namespace paths {
// The host path of the program file, e.g. /home/ann/moxtrel/moxtrel.
void SetModulePath(const std::string& hostPath);
// A phone path ('\' separators) as a host path ('/' separators).
std::string ToHost(const char* phonePath);
}  // namespace paths
