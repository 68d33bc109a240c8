// The desktop window: the phone's display scaled up in an SDL window, showing
// the latest frame the game thread handed over. Main thread only, except
// FrameReady.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "wintypes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class DesktopWindow {
public:
    // Scale: window pixels per display pixel, 1 or more.
    explicit DesktopWindow(int scale) : scale_(scale < 1 ? 1 : scale) {}
    // Makes the window, hidden, with the icon; false when SDL cannot.
    bool Open(HICON icon);
    bool IsOpen() const { return window_ != nullptr; }
    void Show();
    void Resize(int width, int height);  // in display pixels
    void Close();
    void Raise();
    void ToggleFullScreen();
    // Game thread: hands a frame of display pixels over.
    void FrameReady(std::vector<uint16_t> pixels);
    void ShowLatestFrame();
    void Paint();

private:
    int scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::mutex frameLock_;
    std::vector<uint16_t> frame_, shown_;
    bool frameReady_ = false;
};
