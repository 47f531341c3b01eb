/*
 * Brings up SDL, the window, its GL context and Dear ImGui in that order, since each step needs
 * the one before. Open notes each stage it reaches in a member, and the destructor reads those
 * members to undo just what was reached. A failed Open can therefore return at once and leave the
 * cleanup to the destructor.
 */
#include "frontend/render/GlWindow.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "frontend/render/Gl.h"
#include "platform/base/Log.h"

namespace brass::desktop {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised large once and scaled down; HUD text runs up to about 110 canvas pixels.
constexpr float kFontPixels = 64.f;

}  // namespace

bool GlWindow::Open(const char* title, int width, int height, Uint32 extraFlags, std::string* error) {
    // Touches are handled as touches; SDL's mouse copies of them would press buttons twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL_Init has succeeded, so after a failed init the destructor skips SDL_Quit.
    sdl_ = true;
    // OpenGL 3.3 core on the desktop; OpenGL ES 3.0 (WebGL2) in a browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before both calls below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        if (error) *error = std::string("window: ") + SDL_GetError();
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        if (error) *error = std::string(kGlEs ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its imgui.ini layout file.
    io.IniFilename = nullptr;
    // The file is checked first because ImGui asserts on a font it cannot open; font_ then stays
    // null.
    if (std::filesystem::exists(kFontPath)) font_ = io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
    if (!font_) bh::Log::Warning("font {} not found; using the built-in one", kFontPath);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);
    return true;
}

GlWindow::~GlWindow() {
    // The back-ends go before the ImGui context they are attached to, and before the GL context,
    // which must still exist while the renderer deletes its GL objects.
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

}  // namespace brass::desktop
