#pragma once
// The desktop's system services: the screen saver held off while the game runs, the window's display rate,
// quitting through the main loop (which saves on the way out) and web links through the link filter.
#include <functional>
#include <string_view>

#include "platform/services/System.h"

struct SDL_Window;

namespace brass::desktop {

class DesktopSystem final : public bh::SystemService {
public:
    /// Installs itself as the current services; `quit` ends the main loop.
    DesktopSystem(SDL_Window* window, std::function<void()> quit);
    ~DesktopSystem() override;
    DesktopSystem(const DesktopSystem&) = delete;
    DesktopSystem& operator=(const DesktopSystem&) = delete;

    void KeepScreenOn(bool on) override;
    int DisplayRefreshRate() const override;
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    bool NetworkReachable() const override { return true; }
    void Quit() override;
    bool OpenUrl(std::string_view url) override;

    /// [frames per second] what the game asked for; 0 before it asked.
    int targetFrameRate() const { return targetFrameRate_; }

private:
    SDL_Window* window_;
    std::function<void()> quit_;
    int targetFrameRate_ = 0;
};

}  // namespace brass::desktop
