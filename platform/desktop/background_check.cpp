// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/background_check.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/services/notice.h"

// Writes the level to a temporary file, runs moxtrel-check on it from a worker thread and posts
// the verdict as a notice. Start claims running_, makes the copy and hands its path to Run, which
// spawns the checker, gathers its output through a pipe, deletes the copy and clears running_.
// child_ holds the checker's process number meanwhile, so that the destructor can end it early.
extern char** environ;

namespace {
constexpr const char* kSeconds = "30";          // the solver's time: a check while editing answers soon
constexpr size_t kLongestAnswer = 64 * 1024;    // moxtrel-check's table for one level
constexpr size_t kLevelColumn = 32;              // its level column, wider than the copy's name

// Found through the running program's own link, so neither the working directory nor PATH matters.
// Empty on failure, which makes Run skip the spawn.
std::string CheckerPath() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (program.parent_path() / "moxtrel-check").string();
}

// The private folder the copy goes in: the user's runtime folder, else the system's.
std::string PrivateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

// The checker's table row for the level, past its level column: its checks
// and its proof, the columns' gap made "; ".
std::string Verdict(const std::string& table) {
    // The first line is the table's heading; the row wanted follows it. A row that ends within the
    // level column gives an empty verdict.
    size_t row = table.find('\n');
    if (row == std::string::npos || table.size() <= row + 1 + kLevelColumn) return "";
    std::string line = table.substr(row + 1 + kLevelColumn);
    line = line.substr(0, line.find('\n'));
    std::string text;
    for (size_t i = 0; i < line.size(); i++) {
        // Two or more spaces are a column gap, a single one is part of the text: "a b   c" becomes
        // "a b; c".
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') {
            while (i + 1 < line.size() && line[i + 1] == ' ') i++;
            text += "; ";
        } else {
            text += line[i];
        }
    }
    return text;
}
}  // namespace

BackgroundCheck::~BackgroundCheck() {
    if (int child = child_.load()) kill(child, SIGTERM);
    // The worker uses this object's members, and destroying a thread that is still joinable would
    // end the program.
    if (worker_.joinable()) worker_.join();
}

bool BackgroundCheck::Start(const std::string& levelText) {
    if (running_.exchange(true)) {
        PostNotice("Check: the last check is still running");
        return false;
    }
    // A finished worker stays joinable until joined, and assigning a new thread over it would end
    // the program.
    if (worker_.joinable()) worker_.join();
    std::string path = PrivateFolder() + "/moxtrel-check-XXXXXX.lev";
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    // mkstemps fills in the X's in place, hence the writable, null-ended copy of the path; 4 is
    // the length of ".lev".
    int file = mkstemps(name.data(), 4);
    bool written = file >= 0 && write(file, levelText.data(), levelText.size()) == static_cast<ssize_t>(levelText.size());
    if (file >= 0) close(file);
    if (!written) {
        if (file >= 0) unlink(name.data());
        PostNotice("Check: no room for the level's copy in " + PrivateFolder());
        running_ = false;
        return false;
    }
    PostNotice("Check: proving the level in the background");
    worker_ = std::thread(&BackgroundCheck::Run, this, std::string(name.data()));
    return true;
}

void BackgroundCheck::Run(std::string path) {
    std::string checker = CheckerPath();
    int out[2];
    std::string answer;
    if (!checker.empty() && pipe2(out, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate on standard output survives the exec, while both original pipe ends close
        // there by O_CLOEXEC.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> words = {checker, "--seconds", kSeconds, path};
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        bool started = posix_spawn(&child, checker.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // With this write end left open, the read below would never see the end of the output.
        close(out[1]);
        if (started) {
            child_ = child;
            char buffer[4096];
            for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0 && answer.size() < kLongestAnswer;)
                answer.append(buffer, static_cast<size_t>(got));
            int status = 0;
            waitpid(child, &status, 0);
            child_ = 0;
        }
        close(out[0]);
    }
    unlink(path.c_str());
    std::string verdict = Verdict(answer);
    PostNotice(verdict.empty() ? "Check: moxtrel-check could not be run beside the program" : "Check: " + verdict);
    running_ = false;
}
