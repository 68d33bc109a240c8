#include "platform/desktop/instance.h"

#include <cstdio>
#include <string>

#include "platform/api/messages.h"
#include "platform/desktop/instance_socket.h"

void SingleInstance::Listen() {
    std::string socket = instance::SocketPath();
    instance::Listen(socket, [this] { raise_ = true; });
}

void SingleInstance::StopListening() { instance::StopListening(); }

bool SingleInstance::TakeRaiseRequest() { return raise_.exchange(false); }

void SingleInstance::Raise(HWND window) {
    if (!window->remote) {
        raise_ = true;
        return;
    }
    // This copy ends at once and without a window: the player should know where the game went.
    if (instance::SendRaise(window->remoteSocket))
        std::fprintf(stderr, "moxtrel: the game is already running (perhaps on another display); its window was "
                             "brought to the front, and this copy ends\n");
    else
        std::fprintf(stderr, "moxtrel: the game is already running, but it did not answer; this copy ends\n");
}

HWND SingleInstance::FindRunningCopy(LPCWSTR className, LPCWSTR title) {
    std::string socket = instance::SocketPath();
    if (socket.empty() || !instance::Answers(socket)) return nullptr;
    auto* record = new WindowRecord;
    record->className = className ? className : u"";
    record->title = title ? title : u"";
    record->remote = true;
    record->remoteSocket = socket;
    return record;
}
