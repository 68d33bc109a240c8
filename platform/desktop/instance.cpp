#include "platform/desktop/instance.h"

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
    if (window->remote) instance::SendRaise(window->remoteSocket);
    else raise_ = true;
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
