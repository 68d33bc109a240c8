// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The editor's check in the background: moxtrel-check, beside the program,
// run on a private copy of the level while the player goes on editing; its
// verdict comes back as a notice.
#pragma once
#include <atomic>
#include <string>
#include <thread>

class BackgroundCheck {
public:
    ~BackgroundCheck();
    // Starts a check of the level file's text; false (and a notice) when one still runs.
    bool Start(const std::string& levelText);

private:
    void Run(std::string path);

    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<int> child_{0};
};
