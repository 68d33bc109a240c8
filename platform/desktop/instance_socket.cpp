#include "platform/desktop/instance_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
int listener = -1;
std::thread* acceptor = nullptr;  // never destroyed while it runs, even at exit

// A folder only this user can enter.
bool PrivateFolder(const std::string& folder) {
    struct stat info;
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

bool PeerIsUs(int socket) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

int Connect(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address)) return -1;
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !PeerIsUs(s)) {
        close(s);
        return -1;
    }
    return s;
}
}  // namespace

namespace instance {
std::string SocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && *runtime && PrivateFolder(runtime)) {
        folder = runtime;
    } else {
        folder = "/tmp/moxtrel-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        if (!PrivateFolder(folder)) return "";
    }
    return folder + "/moxtrel.sock";
}

bool Listen(const std::string& path, std::function<void()> raise) {
    sockaddr_un address;
    if (listener >= 0 || !FillAddress(path, address)) return false;
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    unlink(path.c_str());  // a socket left behind by a copy that crashed
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(s, 4) != 0) {
        close(s);
        return false;
    }
    listener = s;
    acceptor = new std::thread([s, raise] {
        for (;;) {
            int client = accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            char request[16] = {};
            if (PeerIsUs(client) && read(client, request, sizeof(request) - 1) > 0 &&
                std::strncmp(request, "raise", 5) == 0)
                raise();
            close(client);
        }
    });
    return true;
}

void StopListening() {
    if (listener < 0) return;
    sockaddr_un address{};
    socklen_t size = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    shutdown(listener, SHUT_RDWR);
    close(listener);
    listener = -1;
    if (acceptor) {
        acceptor->join();
        delete acceptor;
        acceptor = nullptr;
    }
    unlink(address.sun_path);
}

bool Answers(const std::string& path) {
    int s = Connect(path);
    if (s < 0) return false;
    close(s);
    return true;
}

bool SendRaise(const std::string& path) {
    int s = Connect(path);
    if (s < 0) return false;
    bool sent = write(s, "raise\n", 6) == 6;
    close(s);
    return sent;
}
}  // namespace instance
