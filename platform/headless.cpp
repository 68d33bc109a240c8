/*
 * Runs the game with no window of its own, on a virtual clock and keys from a script. A 10
 * millisecond Sleep on the game thread marks the end of a pass: the pass is reported to passEnded,
 * the clock moves on, and BeginPass sets the next pass's keys and posts their key-downs. The free
 * functions at the end reach the back end through one pointer and do nothing until
 * UseHeadlessBackend has set it.
 */
#include "headless.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "backend.h"
#include "messages.h"
#include "winuser.h"

namespace {
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const HeadlessConfig& config) : config_(config) {
        // down_ has no initialiser of its own, so every key is set to up here.
        for (auto& key : down_) key = false;
        for (auto& pass : lastPosted_) pass = -1;
    }

    DWORD Tick() override { return clock_; }

    void Sleep(DWORD milliseconds) override {
        // Another length, or another thread, only moves the clock on; no real time is spent
        // waiting.
        bool passEnds = milliseconds == 10 && std::this_thread::get_id() == gameThread_;
        if (!passEnds) {
            clock_ += milliseconds;
            return;
        }
        // Called before the clock and the pass change, so it sees the state the pass ran with.
        // With no other sleeps, pass 0 is reported at 100000 and pass 1 at 100010.
        if (config_.passEnded) config_.passEnded(pass_, clock_, keys_);
        clock_ += 10;
        BeginPass(++pass_);
    }

    SHORT KeyState(int virtualKey) override {
        if (virtualKey < 0 || virtualKey > 255) return 0;
        // The high bit means down, as in the Windows key state calls.
        return down_[virtualKey] ? static_cast<SHORT>(0x8000) : 0;
    }

    void WaitForMessages() override { messages::WaitForPost(); }

    void GameThreadStarting() override {
        // Has to run on the game thread itself, as Sleep compares against this id.
        gameThread_ = std::this_thread::get_id();
        BeginPass(0);
    }

    void WindowCreated(HWND window) override {
        // The first window made gets the key-downs; later ones are ignored.
        if (!window_) window_ = window;
    }

    bool SilentAudio() override { return true; }

    void SoundPlayed(const std::string& name) override {
        std::lock_guard<std::mutex> guard(eventLock_);
        sounds_.push_back(name);
    }

    void SongChanged(const std::string& change) override {
        std::lock_guard<std::mutex> guard(eventLock_);
        songs_.push_back(change);
    }

    void SetClock(DWORD tick) { clock_ = tick; }

    // Releases only the keys that are down: tools call this for every pass they play.
    void Hold(const std::vector<int>& keys) {
        // Posts no messages. Keys outside 0 to 255 are skipped.
        for (int key : heldDown_) down_[key] = false;
        heldDown_.clear();
        for (int key : keys)
            if (key >= 0 && key < 256) down_[key] = true, heldDown_.push_back(key);
    }

    void TakeEvents(std::vector<std::string>& sounds, std::vector<std::string>& songs) {
        std::lock_guard<std::mutex> guard(eventLock_);
        sounds.clear();
        songs.clear();
        // Swapping under the lock hands over each event once, even if another is added meanwhile.
        sounds.swap(sounds_);
        songs.swap(songs_);
    }

private:
    // Sets the keys of a pass and lets the window procedure see the keys that
    // went down (or repeat) before the pass runs.
    void BeginPass(int pass) {
        keys_ = config_.keys.KeysAt(pass);
        // Passes count from 0, so a setting of -1 never matches and the run has no set end.
        if (pass == config_.passes) keys_.push_back(VK_F10);
        bool now[256] = {};
        for (int key : keys_) now[key] = true;
        for (int key = 0; key < 256; key++) {
            bool wasDown = down_[key];
            down_[key] = now[key];
            if (!now[key]) {
                lastPosted_[key] = -1;
                continue;
            }
            // A key held from pass 3 is posted at passes 3, 13 and 23. Letting go resets its entry
            // to -1, and the next press is posted at once.
            if (!wasDown || pass - lastPosted_[key] >= 10) {
                lastPosted_[key] = pass;
                if (window_) PostMessageW(window_, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
            }
        }
        // Hold lets go only of the keys listed here, so the script's keys must be listed too.
        heldDown_ = keys_;
        // Must follow the posts: the pass should start after its key-downs have been dealt with.
        messages::WaitUntilMainIdle();
    }

    HeadlessConfig config_;
    // Atomic because any thread may sleep or ask for the time.
    std::atomic<DWORD> clock_{100000};
    std::atomic<bool> down_[256];
    int lastPosted_[256];
    std::vector<int> keys_;
    std::vector<int> heldDown_;  // every key that is down is listed here
    int pass_ = 0;
    std::thread::id gameThread_;
    HWND window_ = nullptr;
    std::mutex eventLock_;
    std::vector<std::string> sounds_, songs_;
};

HeadlessBackend* headless = nullptr;

}  // namespace

void UseHeadlessBackend(const HeadlessConfig& config) {
    // The old back end is deleted before the new one is installed, so no thread may be using it at
    // this point.
    delete headless;
    headless = new HeadlessBackend(config);
    InstallBackend(headless);
}

void HoldKeys(const std::vector<int>& keys) {
    if (headless) headless->Hold(keys);
}

void SetVirtualClock(DWORD tick) {
    if (headless) headless->SetClock(tick);
}

void TakeSoundEvents(std::vector<std::string>& sounds, std::vector<std::string>& songs) {
    if (headless) headless->TakeEvents(sounds, songs);
}
