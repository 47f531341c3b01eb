// brasshall: the desktop game. An SDL2 window with an OpenGL 3.3 core context; the scene drawn by
// SceneRenderer, the HUD by Dear ImGui draw lists; keyboard and mouse fed to the player's stick, look and
// buttons.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/desktop/Device.h"
#include "apps/desktop/Hud.h"
#include "apps/desktop/Options.h"
#include "apps/desktop/PadAndTouch.h"
#include "apps/desktop/SceneRenderer.h"
#include "apps/desktop/SdlAudioMixer.h"
#include "content/GameSession.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace {

using bh::Vec2;
namespace desk = brass::desktop;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised large once and scaled down; HUD text runs up to about 110 canvas pixels.
constexpr float kFontPixels = 64.f;
// A long stall (a window drag, a breakpoint) must not turn into one huge step of the game.
constexpr float kMaxStep = 0.1f;

constexpr const char* kHelpText =
    "W A S D / arrows   walk\n"
    "mouse + right button   look\n"
    "Tab   mouse look on / off\n"
    "left click   press a button\n"
    "E   interact\n"
    "F1   this help\n"
    "Esc   quit\n"
    "pad: left stick walk, right stick look\n"
    "pad: A interact, B leave counter, Start help\n"
    "touch: bottom-left walk, drag look, tap press";

constexpr const char* kFpsUsage =
    "  --fps N              cap the frame rate at N (0, the default: follow the display)\n";

bh::FirstPersonController* Walker() {
    if (!brass::GymManager::instance || !brass::GymManager::instance->PlayerObject) return nullptr;
    return brass::GymManager::instance->PlayerObject->GetComponent<bh::FirstPersonController>();
}

bh::Joystick* Stick() { return brass::UIManager::instance ? brass::UIManager::instance->joystick : nullptr; }

void PressInteract() {
    if (!brass::UIManager::instance) return;
    bh::GameObject* o = brass::UIManager::instance->interactButton;
    if (!o || !o->activeInHierarchy()) return;
    if (auto* b = o->GetComponent<bh::Button>()) b->Click();
}

// The walk direction from the keys held: x strafes right, y walks forward.
Vec2 KeyboardMove() {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    Vec2 v{0.f};
    if (k[SDL_SCANCODE_W] || k[SDL_SCANCODE_UP]) v.y += 1.f;
    if (k[SDL_SCANCODE_S] || k[SDL_SCANCODE_DOWN]) v.y -= 1.f;
    if (k[SDL_SCANCODE_D] || k[SDL_SCANCODE_RIGHT]) v.x += 1.f;
    if (k[SDL_SCANCODE_A] || k[SDL_SCANCODE_LEFT]) v.x -= 1.f;
    const float len = glm::length(v);
    return len > 1.f ? v / len : v;
}

bool WritePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

class Input {
public:
    bool quit = false;
    bool showHelp = false;

    void Handle(const SDL_Event& e, const bh::Scene* scene, Vec2 windowSize, bool worldOverlay) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        quit = true;
                        break;
                    case SDLK_F1:
                        showHelp = !showHelp;
                        break;
                    case SDLK_e:
                        PressInteract();
                        break;
                    case SDLK_TAB:
                        SetMouseLook(!mouseLook_);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && scene && !mouseLook_)
                    pressed_ = desk::ButtonAt(*scene, windowSize, worldOverlay,
                                              {float(e.button.x), float(e.button.y)});
                if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = true;
                break;
            case SDL_MOUSEBUTTONUP:
                // A tap lands when the button is released over the button it started on.
                if (e.button.button == SDL_BUTTON_LEFT && scene && pressed_ && !mouseLook_ &&
                    desk::ButtonAt(*scene, windowSize, worldOverlay,
                                   {float(e.button.x), float(e.button.y)}) == pressed_.get())
                    pressed_->Click();
                if (e.button.button == SDL_BUTTON_LEFT) pressed_ = nullptr;
                if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = false;
                break;
            case SDL_MOUSEMOTION:
                if (mouseLook_ || rightHeld_)
                    if (auto* w = Walker()) w->Look({float(e.motion.xrel), -float(e.motion.yrel)});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    rightHeld_ = false;
                    SetMouseLook(false);
                }
                break;
            default:
                break;
        }
    }

    // Feeds the stick (or the controller directly when the HUD has none) from the keys held.
    void FeedMove() {
        const Vec2 v = KeyboardMove();
        bh::FirstPersonController* w = Walker();
        bh::Joystick* stick = Stick();
        if (stick && (!w || w->joystick == stick)) {
            if (v != Vec2(0.f))
                stick->Drag(v);
            else if (moving_)
                stick->Release();
        } else if (w) {
            w->moveInput = v;
        }
        moving_ = v != Vec2(0.f);
    }

    desk::Pointer pointer() const {
        if (mouseLook_) return {};
        int x = 0, y = 0;
        const Uint32 buttons = SDL_GetMouseState(&x, &y);
        return {{float(x), float(y)}, (buttons & SDL_BUTTON_LMASK) != 0};
    }

private:
    void SetMouseLook(bool on) {
        mouseLook_ = on;
        SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    }
    bool mouseLook_ = false;
    bool rightHeld_ = false;
    bool moving_ = false;
    bh::Ref<bh::Button> pressed_;  // the button under the left press; null once it is destroyed
};

void DrawHelp(bool show) {
    // Bottom right, clear of the cash, the clock and the stick.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x - 12.f, display.y - 12.f), ImGuiCond_Always, ImVec2(1.f, 1.f));
    ImGui::SetNextWindowBgAlpha(0.7f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (!show) return;
    if (ImGui::Begin("##help", nullptr, flags)) {
        ImGui::SetWindowFontScale(0.35f);
        ImGui::TextUnformatted(kHelpText);
    }
    ImGui::End();
}

int Run(const desk::Options& opt, int fps) {
    // Touches are handled as touches; SDL's mouse copies of them would press buttons twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brasshall: SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Brasshall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          opt.width, opt.height, flags);
    if (!window) {
        std::fprintf(stderr, "brasshall: window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::fprintf(stderr, "brasshall: OpenGL 3.3 core: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, gl);
    // Screenshots run as fast as they can; play waits for the display unless --fps paces it. Under Xvfb this
    // fails, harmlessly.
    const bool paced = opt.screenshot.empty() && fps > 0;
    SDL_GL_SetSwapInterval(opt.screenshot.empty() && !paced ? 1 : 0);
    // The screen stays on while the game plays. Pads are optional: without the subsystem there are none.
    SDL_DisableScreenSaver();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) bh::Log::Warning("gamepads: {}", SDL_GetError());

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFont* font = nullptr;
    if (std::filesystem::exists(kFontPath)) font = io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
    if (!font) bh::Log::Warning("font {} not found; using the built-in one", kFontPath);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    int rc = 0;
    {
        // The mixer outlives the session, whose sources stop their sounds as they go.
        desk::SdlAudioMixer mixer;
        desk::SceneRenderer renderer;
        std::string error;
        if (!renderer.Init(&error)) {
            std::fprintf(stderr, "brasshall: %s\n", error.c_str());
            rc = 1;
        }

        brass::content::GameSession session(
            brass::content::SessionOptions::ForPlayer(opt.fresh, opt.seed, opt.remoteConfig));
        if (rc == 0 && !session.Start(&error)) {
            std::fprintf(stderr, "brasshall: %s\n", error.c_str());
            rc = 1;
        }

        Input input;
        desk::Gamepad pad;
        desk::TouchInput touch;
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        for (int frame = 1; rc == 0 && !input.quit; ++frame) {
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            const Vec2 windowSize{float(ww), float(wh)};
            bh::Scene* scene = session.engine().scenes().activeScene();
            // Through a camera other than the player's eyes (the counter's) the world canvases it faces
            // show flat over the view and take taps.
            const bool worldOverlay = scene && desk::SceneRenderer::PickCamera(*scene) != bh::Camera::main();

            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                ImGui_ImplSDL2_ProcessEvent(&e);
                input.Handle(e, scene, windowSize, worldOverlay);
                if (pad.Handle(e)) input.showHelp = !input.showHelp;
                touch.Handle(e, scene, windowSize, worldOverlay);
            }
            input.FeedMove();

            const Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
            last = now;
            // Screenshots step a fixed frame so the same flags give the same picture.
            if (!opt.screenshot.empty()) dt = bh::Engine::kFixedDt;
            pad.Update(std::clamp(dt, 0.f, kMaxStep));
            session.Step(std::clamp(dt, 0.f, kMaxStep));
            scene = session.engine().scenes().activeScene();

            bh::Camera* camera = scene ? desk::SceneRenderer::PickCamera(*scene) : nullptr;
            const bool overlayNow = camera && camera != bh::Camera::main();
            if (scene && camera) {
                renderer.Draw(*scene, *camera, dw, dh);
            } else {
                glViewport(0, 0, dw, dh);
                glClearColor(0.f, 0.f, 0.f, 1.f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }

            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            if (scene)
                desk::DrawHud(*ImGui::GetBackgroundDrawList(), font, *scene, windowSize, overlayNow,
                              input.pointer());
            DrawHelp(input.showHelp);
            ImGui::Render();
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

            if (!opt.screenshot.empty() && frame >= opt.frames) {
                if (!WritePng(opt.screenshot, dw, dh)) {
                    std::fprintf(stderr, "brasshall: could not write %s\n", opt.screenshot.c_str());
                    rc = 1;
                } else {
                    std::printf("wrote %s (%dx%d)\n", opt.screenshot.c_str(), dw, dh);
                }
                break;
            }
            SDL_GL_SwapWindow(window);
            if (paced) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
                const double wait = 1.0 / fps - spent;
                if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        desk::ReapOpenedUrls();
        // The session saves and unloads here, while the GL context still lives for the renderer.
    }

    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    desk::Options opt;
    std::string error;
    int fps = 0;
    std::vector<const char*> args(argv, argv + argc);
    if (!desk::ExtractFpsFlag(args, fps, error)) {
        std::fprintf(stderr, "brasshall: %s\n%s%s", error.c_str(), desk::kUsage, kFpsUsage);
        return 2;
    }
    switch (desk::ParseOptions(static_cast<int>(args.size()), args.data(), opt, error)) {
        case desk::ParseResult::Help:
            std::fputs(desk::kUsage, stdout);
            std::fputs(kFpsUsage, stdout);
            return 0;
        case desk::ParseResult::Error:
            std::fprintf(stderr, "brasshall: %s\n%s%s", error.c_str(), desk::kUsage, kFpsUsage);
            return 2;
        case desk::ParseResult::Run:
            break;
    }
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    if (!opt.saveDir.empty()) bh::Paths::OverrideSaveDir(opt.saveDir);
    return Run(opt, fps);
}
