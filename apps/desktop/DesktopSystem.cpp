/*
 * Answers the game's system requests through SDL and the device functions. The constructor
 * registers the object as the current service and the destructor withdraws it.
 */
#include "apps/desktop/DesktopSystem.h"

#include <SDL.h>

#include "apps/desktop/Device.h"

namespace brass::desktop {
namespace {
constexpr int kFallbackRefreshRate = 60;  // [Hz] a display that does not say
}

DesktopSystem::DesktopSystem(SDL_Window* window, std::function<void()> quit)
    : window_(window), quit_(std::move(quit)) {
    SetCurrent(this);
}

DesktopSystem::~DesktopSystem() {
    // Another service may have been installed since, and must not be cleared.
    if (Current() == this) SetCurrent(nullptr);
}

void DesktopSystem::KeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int DesktopSystem::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed window lookup gives a negative index, which becomes display 0.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return kFallbackRefreshRate;
    return mode.refresh_rate;
}

void DesktopSystem::Quit() {
    // Calling an empty std::function would throw.
    if (quit_) quit_();
}

// The qualifier matters: a bare OpenUrl would call this method again without end.
bool DesktopSystem::OpenUrl(std::string_view url) { return desktop::OpenUrl(url); }

}  // namespace brass::desktop
