// One running copy per user: the first copy listens on a socket in the
// user's private runtime folder; a second start finds it there and asks it
// to come to the front.
#pragma once
#include <functional>
#include <string>

namespace instance {
// The socket's path, or "" when no private folder can be had.
std::string SocketPath();
// Starts listening; raise is called (on the listener's thread) for each request.
bool Listen(const std::string& path, std::function<void()> raise);
void StopListening();
// True when a copy of ours (same user) answers at the path.
bool Answers(const std::string& path);
bool SendRaise(const std::string& path);
}  // namespace instance
