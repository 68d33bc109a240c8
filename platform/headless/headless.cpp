// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/headless/headless.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/api/backend.h"
#include "platform/api/messages.h"
#include "platform/api/pass.h"
#include "platform/api/winuser.h"

namespace {
// A held key is delivered again after this many passes.
constexpr int kRepeatPasses = 10;

// Plays a run from scripted keys on a virtual clock. Key states live in Keys(), where both the
// script, through BeginPass, and tools, through Hold and HoldOne, set them; this class adds the
// passes, the messages and a record of the sounds.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const HeadlessConfig& config) : config_(config) {
        // -1 stands for a key that is up, with no key-down to repeat.
        for (auto& pass : lastPosted_) pass = -1;
    }

    DWORD Tick() override { return clock_; }

    void Sleep(DWORD milliseconds) override {
        // The length alone is not enough: another thread sleeping just as long must not end the
        // game's pass.
        bool passEnds = milliseconds == kPassLength && std::this_thread::get_id() == gameThread_;
        if (!passEnds) {
            clock_ += milliseconds;
            return;
        }
        // Must come before the two steps below, so that the callback gets the number, clock and
        // keys of the pass that ends. Pass 0 begins at kVirtualClockStart, and pass 1 at least
        // kPassLength later.
        if (config_.passEnded) config_.passEnded(pass_, clock_, keys_);
        clock_ += kPassLength;
        BeginPass(++pass_);
    }

    void WaitForMessages() override { messages::WaitForPost(); }

    void GameThreadStarting() override {
        // Sleep recognises the game thread by this id, so it must be stored before the first pass
        // can end.
        gameThread_ = std::this_thread::get_id();
        BeginPass(0);
    }

    void WindowCreated(HWND window) override {
        // Script messages and key-downs go to the first window made.
        if (!window_) window_ = window;
    }

    void SoundPlayed(const std::string& name) override {
        std::lock_guard<std::mutex> guard(eventLock_);
        sounds_.push_back(name);
    }

    void SongChanged(const std::string& change) override {
        std::lock_guard<std::mutex> guard(eventLock_);
        songs_.push_back(change);
    }

    void SetClock(DWORD tick) { clock_ = tick; }

    // Tools call this for every pass they play: only the keys they held last are let go.
    void Hold(const std::vector<int>& keys) {
        // Letting go comes first, so a key in both sets ends up down. With 37 and 38 held, asking
        // for 38 and 39 lets 37 up and leaves the other two down. Keys that BeginPass put down are
        // not in held_ and stay as they are.
        for (int key : held_) Keys().Set(key, false);
        for (int key : keys) Keys().Set(key, true);
        held_ = keys;
    }

    void HoldOne(int key, bool down) {
        Keys().Set(key, down);
        // held_ is kept in step with the single change, so that a later Hold lets this key go as
        // well. A key already listed is not added twice.
        auto at = std::find(held_.begin(), held_.end(), key);
        if (down && at == held_.end()) held_.push_back(key);
        if (!down && at != held_.end()) held_.erase(at);
    }

    void TakeEvents(std::vector<std::string>& sounds, std::vector<std::string>& songs) {
        std::lock_guard<std::mutex> guard(eventLock_);
        // Whatever the caller's lists held is dropped; the swap then leaves the back end's own
        // lists empty for the next pass.
        sounds.clear();
        songs.clear();
        sounds.swap(sounds_);
        songs.swap(songs_);
    }

private:
    // Sets the keys of a pass and lets the window procedure see the keys that
    // went down (or repeat) before the pass runs.
    void BeginPass(int pass) {
        // The stylus, commands and typed text come before the pass's key-downs.
        if (window_)
            for (const ScriptMessage& sent : config_.keys.MessagesAt(pass))
                PostMessageW(window_, sent.message, sent.wParam, sent.lParam);
        keys_ = config_.keys.KeysAt(pass);
        // The key is added to the script's own for the pass where the run should end. At -1 no
        // pass matches, as they count from 0.
        if (pass == config_.passes) keys_.push_back(VK_F10);
        bool now[KeyStates::kCount] = {};
        for (int key : keys_) now[key] = true;
        for (int key = 0; key < KeyStates::kCount; key++) {
            // Read before Set overwrites it; otherwise a fresh press could not be told from a held
            // key.
            bool wasDown = Keys().IsDown(key);
            Keys().Set(key, now[key]);
            if (!now[key]) {
                lastPosted_[key] = -1;
                continue;
            }
            // A key down from pass 4 is posted at 4, 14 and 24. If it is up at pass 20 and down
            // again at 22, it is posted at 22 and the count starts from there.
            if (!wasDown || pass - lastPosted_[key] >= kRepeatPasses) {
                lastPosted_[key] = pass;
                // lastPosted_ is set even without a window, so a key pressed before the window
                // exists is first delivered at its next repeat.
                if (window_) PostMessageW(window_, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
            }
        }
        // Holds the game thread back until the messages posted above are handled, so the pass runs
        // with their effects in place.
        messages::WaitUntilMainIdle();
    }

    HeadlessConfig config_;
    // Atomic, since Sleep and Tick can be called from several threads.
    std::atomic<DWORD> clock_{kVirtualClockStart};
    int lastPosted_[KeyStates::kCount];
    std::vector<int> keys_;
    std::vector<int> held_;  // by Hold and HoldOne, at the pass before
    int pass_ = 0;
    std::thread::id gameThread_;
    HWND window_ = nullptr;
    // Guards both event lists, which are filled by the sound calls and emptied by TakeEvents.
    std::mutex eventLock_;
    std::vector<std::string> sounds_, songs_;
};

// Owns the back end in use; the functions below act on it, or do nothing while it is null.
HeadlessBackend* headless = nullptr;

}  // namespace

void UseHeadlessBackend(const HeadlessConfig& config) {
    // Frees the back end of an earlier run, together with its keys, clock and events. Nothing may
    // still be running on it.
    delete headless;
    headless = new HeadlessBackend(config);
    InstallBackend(*headless);
}

void HoldKeys(const std::vector<int>& keys) {
    if (headless) headless->Hold(keys);
}

void HoldKey(int virtualKey, bool down) {
    if (headless) headless->HoldOne(virtualKey, down);
}

// Without a headless back end the answer is an empty set.
std::bitset<KeyStates::kCount> TakeKeysAsked() { return headless ? headless->Keys().TakeAsked() : std::bitset<KeyStates::kCount>{}; }

// Later sleeps count on from this tick; the pass number does not change.
void SetVirtualClock(DWORD tick) {
    if (headless) headless->SetClock(tick);
}

void TakeSoundEvents(std::vector<std::string>& sounds, std::vector<std::string>& songs) {
    // With no headless back end the caller's lists are left as they were, not cleared.
    if (headless) headless->TakeEvents(sounds, songs);
}
