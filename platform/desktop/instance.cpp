// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/instance.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/api/messages.h"
#include "platform/desktop/instance_socket.h"

namespace {
// A first copy that has just taken the lock may still be starting: how long a
// second start waits for its socket to answer.
constexpr auto kAnswerTime = std::chrono::seconds(10);
constexpr auto kAnswerRetry = std::chrono::milliseconds(50);

std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

instance::Claim SingleInstance::Claim() {
    static instance::Claim claim = [] {
        std::string problem;
        Folder() = instance::RuntimeFolder(problem);
        if (Folder().empty()) std::fprintf(stderr, "moxtrel: %s; a second copy will not be stopped\n", problem.c_str());
        return instance::ClaimFirstCopy(Folder());
    }();
    return claim;
}

void SingleInstance::Listen() {
    if (Claim() == instance::Claim::First) instance::Listen(instance::SocketPath(Folder()), [this] { raise_ = true; });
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
    if (Claim() != instance::Claim::Running) return nullptr;
    std::string socket = instance::SocketPath(Folder());
    auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    while (!instance::Answers(socket) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kAnswerRetry);
    auto* record = new WindowRecord;
    record->className = className ? className : u"";
    record->title = title ? title : u"";
    record->remote = true;
    record->remoteSocket = socket;
    return record;
}
