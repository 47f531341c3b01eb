#pragma once
// The game's window: SDL video, a window with an OpenGL 3.3 core context, and Dear ImGui with the game's
// font and its SDL and OpenGL back-ends. One at a time; closing it shuts all of that down again.
#include <SDL.h>

#include <string>

struct ImFont;

namespace brass::desktop {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Opens a `width` x `height` window (resizable, high-DPI aware, plus `extraFlags` such as fullscreen or
    /// hidden). False with `error` when SDL, the window or the GL context cannot be had.
    bool Open(const char* title, int width, int height, Uint32 extraFlags, std::string* error);

    SDL_Window* window() const { return window_; }
    /// The HUD's font; null when the system font is missing (ImGui's own is used then).
    ImFont* font() const { return font_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    ImFont* font_ = nullptr;
    bool sdl_ = false;
    bool imgui_ = false;
};

}  // namespace brass::desktop
