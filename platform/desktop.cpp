#include "desktop.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "backend.h"
#include "bitmap.h"
#include "display.h"
#include "instance.h"
#include "key_script.h"
#include "messages.h"
#include "pass.h"
#include "winuser.h"

namespace {
const KeyHelp kHelp[] = {
    {"Up, Down, Left, Right", "arrow keys"},
    {"Action", "Enter"},
    {"Soft 1 / Soft 2", "F1 / F2"},
    {"Back", "Esc or Backspace"},
    {"0 to 9", "digits or keypad digits"},
    {"*", "keypad * or F8"},
    {"#", "F9"},
    {"Record (quit)", "F10"},
    {"Volume Down / Up", "F7 / F6"},
    {"Call / Hang up", "F3 / F4"},
    {"Home", "Home"},
    {"(full screen)", "F11"},
    {"(game controller)", "d-pad; A Action, B Back, X/Y Soft 1/2, Start *, Back #"},
};

int ControllerKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
        case SDL_CONTROLLER_BUTTON_A: return VK_RETURN;
        case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;
        case SDL_CONTROLLER_BUTTON_X: return VK_F1;
        case SDL_CONTROLLER_BUTTON_Y: return VK_F2;
        case SDL_CONTROLLER_BUTTON_START: return VK_F8;
        case SDL_CONTROLLER_BUTTON_BACK: return VK_F9;
        default: return -1;
    }
}

int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0: return '0';
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: case SDLK_BACKSPACE: return VK_ESCAPE;
        case SDLK_F1: return VK_F1;
        case SDLK_F2: return VK_F2;
        case SDLK_F3: return VK_F3;
        case SDLK_F4: return VK_F4;
        case SDLK_F6: return VK_F6;
        case SDLK_F7: return VK_F7;
        case SDLK_F8: case SDLK_KP_MULTIPLY: return VK_F8;
        case SDLK_F9: return VK_F9;
        case SDLK_F10: return VK_F10;
        case SDLK_HOME: return VK_LWIN;
        default: return -1;
    }
}

class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(const DesktopConfig& config)
        : scale_(config.scale < 1 ? 1 : config.scale), recordPath_(config.recordPath) {}

    void GameThreadStarting() override { gameThread_ = std::this_thread::get_id(); }

    bool WriteRecording() {
        if (recordPath_.empty()) return true;
        std::ofstream out(recordPath_);
        out << "# recorded in a window: PASS KEYS, with the tick of the pass\n" << recording_;
        return static_cast<bool>(out);
    }

    DWORD Tick() override {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
    }

    void Sleep(DWORD milliseconds) override {
        // A pass of the mode loop ends at its sleep: note the keys it saw.
        if (!recordPath_.empty() && milliseconds == kPassLength && std::this_thread::get_id() == gameThread_) Record();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    void WaitForMessages() override {
        SDL_Event event;
        // Wakes at least once a pass, to show each frame soon after the game made it.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kPassLength))) {
            Handle(event);
            while (SDL_PollEvent(&event)) Handle(event);
        }
        if (raise_.exchange(false) && window_) SDL_RaiseWindow(window_);
        ShowLatestFrame();
    }

    void WindowCreated(HWND window) override {
        if (window_) return;
        main_ = window;
        window_ = SDL_CreateWindow("Moxtrel Mobile", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 176 * scale_,
                                   220 * scale_, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_) return;
        if (window->icon) {
            SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(window->icon->rgb.data(), window->icon->width,
                                                                   window->icon->height, 32, window->icon->width * 4,
                                                                   SDL_PIXELFORMAT_RGB888);
            if (icon) {
                SDL_SetColorKey(icon, SDL_TRUE, 0);  // black is transparent, as in every picture
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        GXDisplayProperties p = GXGetDisplayProperties();
        width_ = static_cast<int>(p.cxWidth);
        height_ = static_cast<int>(p.cyHeight);
        if (renderer_) {
            SDL_RenderSetLogicalSize(renderer_, width_, height_);
            SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
            texture_ = SDL_CreateTexture(renderer_, p.ffFormat & kfDirect565 ? SDL_PIXELFORMAT_RGB565
                                                                              : SDL_PIXELFORMAT_RGB555,
                                         SDL_TEXTUREACCESS_STREAMING, width_, height_);
        }
        std::string socket = instance::SocketPath();
        instance::Listen(socket, [this] { raise_ = true; });
    }

    void WindowShown(HWND) override {
        if (!window_) return;
        SDL_ShowWindow(window_);
        Paint();
    }

    void WindowMoved(HWND, int width, int height) override {
        if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width * scale_, height * scale_);
    }

    void WindowDestroyed(HWND window) override {
        if (window != main_ || !window_) return;
        instance::StopListening();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    void RaiseWindow(HWND window) override {
        if (window->remote) instance::SendRaise(window->remoteSocket);
        else raise_ = true;
    }

    // Game thread: hand the frame over; the main thread shows it.
    void FramePresented() override {
        std::vector<uint16_t> pixels = display::Snapshot();
        std::lock_guard<std::mutex> guard(frameLock_);
        frame_.swap(pixels);
        frameReady_ = true;
    }

    HWND FindRunningCopy(LPCWSTR className, LPCWSTR title) override {
        std::string socket = instance::SocketPath();
        if (socket.empty() || !instance::Answers(socket)) return nullptr;
        auto* record = new WindowRecord;
        record->className = className ? className : u"";
        record->title = title ? title : u"";
        record->remote = true;
        record->remoteSocket = socket;
        return record;
    }

private:
    void Record() {
        std::string keys;
        for (int key : PhoneKeys())
            if (Keys().IsDown(key)) keys += std::string(" ") + KeyName(key);
        if (!keys.empty())
            recording_ += std::to_string(pass_) + keys + "  # tick " + std::to_string(Tick()) + "\n";
        pass_++;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN: {
                if (event.key.keysym.sym == SDLK_F11 && window_) {
                    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    if (!event.key.repeat) SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    break;
                }
                int key = VirtualKey(event.key.keysym.sym);
                if (key < 0) break;
                Keys().Set(key, true);
                PostMessageW(main_, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
                break;
            }
            case SDL_KEYUP: {
                int key = VirtualKey(event.key.keysym.sym);
                if (key >= 0) Keys().Set(key, false);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                SDL_GameControllerOpen(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN: {
                int key = ControllerKey(event.cbutton.button);
                if (key < 0) break;
                Keys().Set(key, true);
                PostMessageW(main_, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
                break;
            }
            case SDL_CONTROLLERBUTTONUP: {
                int key = ControllerKey(event.cbutton.button);
                if (key >= 0) Keys().Set(key, false);
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostMessageW(main_, WM_KILLFOCUS, 0, 0);
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                    Paint();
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

    void ShowLatestFrame() {
        {
            std::lock_guard<std::mutex> guard(frameLock_);
            if (!frameReady_) return;
            frameReady_ = false;
            shown_ = frame_;
        }
        Paint();
    }

    void Paint() {
        if (!renderer_) return;
        if (shown_.empty()) {
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);  // the window's own white background
            SDL_RenderClear(renderer_);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_UpdateTexture(texture_, nullptr, shown_.data(), width_ * 2);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }

    int scale_;
    std::string recordPath_, recording_;
    std::thread::id gameThread_;
    int pass_ = 0;
    std::atomic<bool> raise_{false};
    HWND main_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 176, height_ = 220;
    std::mutex frameLock_;
    std::vector<uint16_t> frame_, shown_;
    bool frameReady_ = false;
};
}  // namespace

bool DisplayAvailable() {
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // a missing controller system only costs the controller
    // Only a real desktop counts: no probing of consoles or frame buffers.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    if (wayland && *wayland && SDL_VideoInit("wayland") == 0) return true;
    return x11 && *x11 && SDL_VideoInit("x11") == 0;
}

static DesktopBackend* desktop = nullptr;

void UseDesktopBackend(const DesktopConfig& config) {
    static DesktopBackend backend(config);
    desktop = &backend;
    InstallBackend(backend);
}

bool FinishRecording() { return !desktop || desktop->WriteRecording(); }

const KeyHelp* DesktopKeyHelp(int& count) {
    count = static_cast<int>(sizeof(kHelp) / sizeof(kHelp[0]));
    return kHelp;
}
