// The desktop back end: the window, the keyboard and controller, the session
// recording and the single-instance wiring, each in its own file, meet here.
#include "desktop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "backend.h"
#include "desktop_controller.h"
#include "desktop_instance.h"
#include "desktop_key_downs.h"
#include "desktop_recording.h"
#include "desktop_window.h"
#include "key_map.h"
#include "messages.h"
#include "pass.h"
#include "winuser.h"

namespace {
class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(const DesktopConfig& config) : window_(config.scale), recording_(config.recordPath) {}

    void GameThreadStarting() override { gameThread_ = std::this_thread::get_id(); }

    bool WriteRecording() const { return recording_.Write(); }

    DWORD Tick() override {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
    }

    void Sleep(DWORD milliseconds) override {
        // A pass of the mode loop ends at its sleep: note the keys it saw, and
        // hand the window the key-downs it has seen.
        if (milliseconds == kPassLength && std::this_thread::get_id() == gameThread_) {
            if (recording_.Active()) recording_.PassEnded(Keys(), Tick());
            keyDowns_.PassEnded(main_);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    void WaitForMessages() override {
        SDL_Event event;
        // A new frame wakes the wait; a frame due at the next refresh shortens it.
        if (SDL_WaitEventTimeout(&event, window_.WaitMilliseconds(static_cast<int>(kPassLength)))) {
            Handle(event);
            while (SDL_PollEvent(&event)) Handle(event);
        }
        if (instance_.TakeRaiseRequest()) window_.Raise();
        window_.ShowLatestFrame();
    }

    void WindowCreated(HWND window) override {
        if (window_.IsOpen()) return;
        main_ = window;
        if (!window_.Open(window->icon)) return;
        instance_.Listen();
    }

    void WindowShown(HWND) override { window_.Show(); }

    void WindowMoved(HWND, int width, int height) override { window_.Resize(width, height); }

    void WindowDestroyed(HWND window) override {
        if (window != main_ || !window_.IsOpen()) return;
        instance_.StopListening();
        window_.Close();
    }

    void RaiseWindow(HWND window) override { instance_.Raise(window); }

    // Game thread: hand the frame over; the main thread shows it.
    void FramePresented() override { window_.FrameReady(); }

    HWND FindRunningCopy(LPCWSTR className, LPCWSTR title) override {
        return instance_.FindRunningCopy(className, title);
    }

private:
    // A phone key went down or up, from the keyboard or a controller.
    void PhoneKey(int key, bool down) {
        if (key < 0) return;
        Keys().Set(key, down);
        if (down) keyDowns_.WentDown(key);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN: {
                int key = PhoneKeyFor(event.key.keysym.sym);
                if (key == kFullScreenKey && !event.key.repeat) window_.ToggleFullScreen();
                PhoneKey(key, true);
                break;
            }
            case SDL_KEYUP:
                PhoneKey(PhoneKeyFor(event.key.keysym.sym), false);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                PhoneKey(ControllerKey(event.cbutton.button), true);
                break;
            case SDL_CONTROLLERBUTTONUP:
                PhoneKey(ControllerKey(event.cbutton.button), false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostMessageW(main_, WM_KILLFOCUS, 0, 0);
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                    window_.Paint();
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) PostMessageW(main_, WM_KILLFOCUS, 0, 0);
                break;
            case SDL_QUIT:
                // Closing the window takes its focus away, which ends the game in order.
                PostMessageW(main_, WM_KILLFOCUS, 0, 0);
                break;
            default:
                break;
        }
    }

    DesktopWindow window_;
    KeyDownMessages keyDowns_;
    SessionRecording recording_;
    SingleInstance instance_;
    std::thread::id gameThread_;
    HWND main_ = nullptr;
};

DesktopBackend* desktop = nullptr;
}  // namespace

bool DisplayAvailable() {
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
    StartControllers();
    // Only a real desktop counts: no probing of consoles or frame buffers.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    if (wayland && *wayland && SDL_VideoInit("wayland") == 0) return true;
    return x11 && *x11 && SDL_VideoInit("x11") == 0;
}

void UseDesktopBackend(const DesktopConfig& config) {
    static DesktopBackend backend(config);
    desktop = &backend;
    InstallBackend(backend);
}

bool FinishRecording() { return !desktop || desktop->WriteRecording(); }

std::vector<KeyHelp> DesktopKeyHelp() {
    std::vector<KeyHelp> help;
    for (const KeyRow& row : KeyTable()) help.push_back(row.help);
    help.push_back(ControllerHelp());
    return help;
}
