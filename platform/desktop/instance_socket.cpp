// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
// Lets one copy of the program per user claim a folder, and later copies ask it to come to the
// front. ClaimFirstCopy decides by a file lock; the socket beside it only carries the request. The
// first copy calls Listen, which starts a thread that runs the raise callback, so the callback
// must suit a thread other than the caller's. Later copies use Answers and SendRaise. The
// listener, pipe and thread are shared state without a lock, so Listen and StopListening belong on
// one thread.
constexpr const char* kLockName = "moxtrel.lock";
constexpr const char* kSocketName = "moxtrel.sock";
constexpr const char* kRaise = "raise";
constexpr int kBacklog = 4;
// How long a client may take to say what it wants, and a connection to be accepted.
constexpr int kClientMilliseconds = 250;
constexpr auto kConnectTime = std::chrono::seconds(2);
constexpr auto kConnectRetry = std::chrono::milliseconds(20);

int listener = -1;
int stopPipe[2] = {-1, -1};       // written to when listening stops: the acceptor wakes at once
std::thread* acceptor = nullptr;  // never destroyed while it runs, even at exit

bool OwnedFolder(const struct stat& info) { return S_ISDIR(info.st_mode) && info.st_uid == getuid(); }

bool PrivateFolder(const std::string& folder) {
    struct stat info;
    // lstat does not follow a symbolic link, so a link fails the folder test. Any permission for
    // group or others fails too: 0700 passes, 0750 does not.
    return lstat(folder.c_str(), &info) == 0 && OwnedFolder(info) && (info.st_mode & 077) == 0;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    // A path as long as sun_path is refused as well, since the zero that ends it needs a byte; the
    // memset supplies that zero.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

bool PeerIsUs(int socket) {
    // The kernel records these credentials, so they do not depend on anything the other side
    // sends.
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

// A connection to a copy of ours, or -1. A listener whose queue is full is
// tried again for a while rather than waited on for good.
int Connect(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address)) return -1;
    auto deadline = std::chrono::steady_clock::now() + kConnectTime;
    for (;;) {
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (s < 0) return -1;
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            if (PeerIsUs(s)) return s;
            close(s);
            return -1;
        }
        // Kept before close, which may change errno.
        int error = errno;
        close(s);
        // EAGAIN is the full queue. Other errors, such as no socket file or nobody listening, end
        // the attempt at once.
        if (error != EAGAIN || std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

// Waits for the client's request, or for listening to stop; true with a raise request.
bool AsksToRaise(int client) {
    // A wake-up by the stop pipe alone leaves the client's POLLIN unset and so counts as no
    // request.
    pollfd waits[] = {{client, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    if (poll(waits, 2, kClientMilliseconds) <= 0 || !(waits[0].revents & POLLIN)) return false;
    // At most 15 bytes are read, so the text stays zero-terminated. Comparing just the prefix
    // accepts the newline SendRaise adds.
    char request[16] = {};
    return read(client, request, sizeof(request) - 1) > 0 && std::strncmp(request, kRaise, std::strlen(kRaise)) == 0;
}

void Accept(int s, const std::function<void()>& raise) {
    for (;;) {
        pollfd waits[] = {{s, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // An interrupted poll leaves both revents at 0, so the loop simply waits again.
        if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
        if (waits[1].revents) return;
        if (!(waits[0].revents & POLLIN)) continue;
        int client = accept4(s, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) continue;
        if (PeerIsUs(client) && AsksToRaise(client)) raise();
        close(client);
    }
}
}  // namespace

namespace instance {
std::string RuntimeFolder(std::string& problem) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && PrivateFolder(runtime)) return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::string base = temporary && temporary[0] == '/' ? temporary : "/tmp";
    std::string folder = base + "/moxtrel-" + std::to_string(getuid());
    // The result is not needed: the folder usually exists from an earlier run, and the lstat below
    // judges whatever is there.
    mkdir(folder.c_str(), 0700);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !OwnedFolder(info)) {
        problem = folder + " is not a folder of yours";
        return "";
    }
    // Permissions are tightened only after ownership is established; a folder already private is
    // left alone.
    if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
        problem = folder + " cannot be made private: " + std::strerror(errno);
        return "";
    }
    return folder;
}

// The kernel drops the lock when the process ends, even in a crash, so a leftover lock file does
// not block the next start. Alone means no lock could be tried, and the copy runs without the
// check.
Claim ClaimFirstCopy(const std::string& folder) {
    if (folder.empty()) return Claim::Alone;
    std::string path = folder + "/" + kLockName;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Claim::Alone;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Claim::First;  // the descriptor stays open: the lock with it
    close(fd);
    return Claim::Running;
}

std::string SocketPath(const std::string& folder) { return folder.empty() ? "" : folder + "/" + kSocketName; }

bool Listen(const std::string& path, std::function<void()> raise) {
    sockaddr_un address;
    if (listener >= 0 || !FillAddress(path, address)) return false;
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    struct stat info;
    if (lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) rmdir(path.c_str());
        else if (S_ISSOCK(info.st_mode)) unlink(path.c_str());  // left by a copy that crashed
    }
    // Permissions are set before listen, so nobody can connect earlier. The pipe must exist before
    // the acceptor starts, because the thread polls it.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(s, kBacklog) != 0 || pipe2(stopPipe, O_CLOEXEC) != 0) {
        close(s);
        return false;
    }
    listener = s;
    acceptor = new std::thread([s, raise] { Accept(s, raise); });
    return true;
}

void StopListening() {
    if (listener < 0) return;
    sockaddr_un address{};
    socklen_t size = sizeof(address);
    // The path is not stored, so it is read back from the socket while that is still open.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    (void)!write(stopPipe[1], "", 1);
    if (acceptor) {
        // The thread still polls the listener and the pipe, so it must have ended before they are
        // closed. Deleting a std::thread that was not joined would terminate the program.
        acceptor->join();
        delete acceptor;
        acceptor = nullptr;
    }
    close(listener);
    listener = -1;
    for (int& end : stopPipe) {
        close(end);
        end = -1;
    }
    unlink(address.sun_path);
}

// Connects and hangs up without a word; the acceptor reads nothing and raises no window.
bool Answers(const std::string& path) {
    int s = Connect(path);
    if (s < 0) return false;
    close(s);
    return true;
}

bool SendRaise(const std::string& path) {
    int s = Connect(path);
    if (s < 0) return false;
    std::string request = std::string(kRaise) + "\n";
    bool sent = write(s, request.c_str(), request.size()) == static_cast<ssize_t>(request.size());
    close(s);
    return sent;
}
}  // namespace instance
