// brasshall: the desktop game. An SDL2 window with an OpenGL 3.3 core context; the scene drawn by
// SceneRenderer, the HUD by Dear ImGui draw lists; keyboard, mouse, pad and touch fed to the player's stick,
// look and buttons. With --autoplay a scripted player plays through that same input.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/desktop/DesktopSystem.h"
#include "apps/desktop/Device.h"
#include "apps/desktop/Options.h"
#include "apps/desktop/ReplaySession.h"
#include "autopilot/DayRunner.h"
#include "autopilot/hands/Autopilot.h"
#include "content/GameSession.h"
#include "frontend/audio/SdlAudioMixer.h"
#include "frontend/hud/Hud.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "frontend/input/PadAndTouch.h"
#include "frontend/input/Vibration.h"
#include "frontend/render/GlWindow.h"
#include "frontend/render/SceneRenderer.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/player/CameraRaycast.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/input/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

using bh::Vec2;
namespace desk = brass::desktop;

// A long stall (a window drag, a breakpoint) must not turn into one huge step of the game.
constexpr float kMaxStep = 0.1f;

using Clock = std::chrono::steady_clock;

// A screenshot taken from elsewhere than the player's eyes moves the camera for the last frame only.
constexpr float kCloseUpDistance = 1.7f;  // [m] in front of the customer
constexpr float kCloseUpEye = 1.55f;      // [m] over the floor
constexpr float kCloseUpAim = 1.25f;      // [m] the height looked at, the chest

void PlaceShotCamera(const desk::ShotView& view, const bh::Scene& scene, bh::Camera& camera) {
    bh::Transform& eye = camera.transform();
    if (view.kind == desk::ShotView::Kind::Place) {
        eye.position({view.x, view.y, view.z});
        eye.eulerAngles({-view.pitch, view.yaw, 0.f});
        return;
    }
    if (view.kind != desk::ShotView::Kind::Customer) return;
    const brass::Customer* nearest = nullptr;
    float best = 1e9f;
    for (const brass::Customer* c : scene.FindObjectsOfType<brass::Customer>()) {
        const float d = glm::distance(c->transform().position(), eye.position());
        if (d < best) best = d, nearest = c;
    }
    if (!nearest) return;
    const bh::Transform& who = nearest->transform();
    const bh::Vec3 at = who.position() + bh::Vec3(0.f, kCloseUpAim, 0.f);
    const bh::Vec3 from = who.position() + who.forward() * kCloseUpDistance + bh::Vec3(0.f, kCloseUpEye, 0.f);
    const bh::Vec3 look = at - from;
    eye.position(from);
    eye.eulerAngles({-glm::degrees(std::atan2(look.y, glm::length(bh::Vec2(look.x, look.z)))),
                     glm::degrees(std::atan2(look.x, look.z)), 0.f});
}

bool WritePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

constexpr ImGuiWindowFlags kOverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                           ImGuiWindowFlags_NoSavedSettings |
                                           ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

void DrawHelp(bool show) {
    // Bottom right, clear of the cash, the clock and the stick.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x - 12.f, display.y - 12.f), ImGuiCond_Always, ImVec2(1.f, 1.f));
    ImGui::SetNextWindowBgAlpha(1.f);
    if (!show) return;
    if (ImGui::Begin("##help", nullptr, kOverlayFlags | ImGuiWindowFlags_NoInputs)) {
        ImGui::SetWindowFontScale(0.3f);
        static const std::string text = desk::HelpText();
        ImGui::TextUnformatted(text.c_str());
    }
    ImGui::End();
}

/// The language the player's system asks for, as a locale name ("de_DE", "de"); empty when it says nothing.
std::string SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

// A key pressed and let go, as the window's own events.
void PushKeyPress(SDL_Keycode key) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.timestamp = SDL_GetTicks();
        if (SDL_PushEvent(&e) < 0) bh::Log::Warning("could not queue a key press: {}", SDL_GetError());
    }
}

// A click of the left mouse button at a pixel of the window, as the window's own events: the pointer moves
// there, the button goes down and comes up.
void PushClick(int x, int y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = x;
    move.motion.y = y;
    move.motion.timestamp = SDL_GetTicks();
    SDL_PushEvent(&move);
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        e.button.timestamp = SDL_GetTicks();
        if (SDL_PushEvent(&e) < 0) bh::Log::Warning("could not queue a click: {}", SDL_GetError());
    }
}

int Run(const desk::Options& opt, Clock::time_point started, desk::ReplaySession& tape,
        const std::string& args) {
    desk::GlWindow win;
    std::string error;
    if (!win.Open("Brasshall", opt.width, opt.height, opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0,
                  &error)) {
        std::fprintf(stderr, "brasshall: %s\n", error.c_str());
        return 1;
    }
    SDL_Window* window = win.window();
    ImFont* font = win.font();
    // The pause and the key help in the HUD's look: opaque, rounded, on its dark base.
    {
        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowRounding = 14.f;
        style.FrameRounding = 10.f;
        style.WindowPadding = ImVec2(22.f, 18.f);
        style.FramePadding = ImVec2(16.f, 10.f);
        style.Colors[ImGuiCol_WindowBg] = ImVec4(0.09f, 0.1f, 0.14f, 1.f);
        style.Colors[ImGuiCol_Button] = ImVec4(0.96f, 0.62f, 0.14f, 1.f);
        style.Colors[ImGuiCol_ButtonHovered] = ImVec4(1.f, 0.72f, 0.3f, 1.f);
        style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.75f, 0.45f, 0.1f, 1.f);
        style.Colors[ImGuiCol_Border] = ImVec4(0.f, 0.f, 0.f, 0.f);
    }
    // Screenshots and autoplay step a fixed frame, so the same flags give the same run, as fast as they can;
    // play waits for the display unless --fps paces it (autoplay too, to watch it at its real pace). Under
    // Xvfb setting the swap interval fails, harmlessly.
    const bool fixedStep = !opt.screenshot.empty() || opt.autoplayDays > 0 || tape.replaying();
    const bool paced = opt.screenshot.empty() && opt.fps > 0;
    SDL_GL_SetSwapInterval(!fixedStep && !paced ? 1 : 0);
    // The game keeps the screen on through the device services. Pads are optional: without the subsystem
    // there are none.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) bh::Log::Warning("gamepads: {}", SDL_GetError());

    int rc = 0;
    {
        // The mixer outlives the session, whose sources stop their sounds as they go.
        desk::SdlAudioMixer mixer;
        // Rumbles the pads and shakes the view when the game vibrates; installed as the device service.
        desk::ControllerVibration vibration;
        Vec2 lastShake(0.f);
        desk::SceneRenderer renderer;
        // The painted textures are kept between starts in the cache folder, never beside the save.
        renderer.textureCache = bh::Paths::CacheDir();
        if (!renderer.Init(&error)) {
            std::fprintf(stderr, "brasshall: %s\n", error.c_str());
            rc = 1;
        }
        renderer.shadowMap = opt.shadowMap;

        // The game asks to quit through the device (the menu's quit button); the loop ends and saves.
        bool quitAsked = false;
        desk::DesktopSystem system(window, [&quitAsked] { quitAsked = true; });
        brass::content::SessionOptions options = brass::content::SessionOptions::ForPlayer(
            opt.fresh, opt.seedGiven ? opt.seed : brass::content::SessionOptions::ClockSeed(),
            opt.remoteConfig);
        // The splash screen and the main menu come first unless skipped.
        options.frontEnd = !opt.skipSplash;
        options.calendarStart = tape.CalendarStart();
        options.clockStart = tape.ClockStart();
        options.clockUtcOffset = tape.ClockUtcOffset();
        // Until the player picks one, the texts speak the system's language when the table has it.
        if (const std::string language = tape.Language(SystemLanguage()); !language.empty())
            options.language = language;
        brass::content::GameSession session(std::move(options));
        // A fresh save's clock may start at another hour (the night's pictures), the tutorial done.
        if (opt.fresh && opt.startHour >= 0) {
            session.store().SetFloat(brass::TimeManager::kTimeKey, static_cast<float>(opt.startHour));
            session.store().SetInt(brass::GymManager::kMartTutorialKey, 1);
        }
        if (rc == 0 && !session.Start(&error)) {
            std::fprintf(stderr, "brasshall: %s\n", error.c_str());
            rc = 1;
        }
        if (rc == 0 && opt.fresh && opt.brokenStation && brass::GymManager::instance) {
            for (brass::GymMachine* m : brass::GymManager::instance->Machines)
                if (m && m->isPurchased && m->type != brass::MachineType::SwimingPool) {
                    m->health(0);
                    break;
                }
        }
        if (rc == 0) {
            // The start line of the log: how the save opened; anything the player must know is a warning.
            const bh::Store& store = session.store();
            const std::string line =
                fmt::format("save {}: {} {}", store.File().string(),
                            bh::StoreOpenStateName(store.OpenState()), session.SaveNote());
            if (store.RecoveryMessage().empty())
                bh::Log::Info("{}", line);
            else
                bh::Log::Warning("{}", line);
            if (!tape.Started(opt, args, store.Checksum(), error)) {
                std::fprintf(stderr, "brasshall: replay: %s\n", error.c_str());
                rc = 1;
            }
        }

        desk::Controls controls;
        desk::Gamepad pad;
        desk::TouchInput touch;
        // The scripted player: the day runner's decisions, carried out through the input events.
        desk::InputHands hands(controls);
        std::optional<brass::content::DayRunner> runner;
        if (opt.autoplayDays > 0) {
            runner.emplace(session, /*serveCounter=*/true, &hands);
            runner->StrollWhenIdle(true);
        }
        bool pauseShown = false;  // the game's pause screen, as last seen
        int daysPlayed = 0;
        long framesThisDay = 0;
        // Known once the hall has loaded (the front end comes first).
        long stuckFrames = 0;

        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        double firstFrameMs = 0.0;
        double hallFrameMs = 0.0;  // the first frame of the hall a player can act on
        Clock::time_point statsFrom{};
        int frame = 1;
        // A recording made by the web page plays back through the page's frame: its own pause, under which
        // the game does not step and touch is not taken, and no quitting (the page only pauses).
        const bool pageLoop = tape.pageLoop();
        for (; rc == 0 && !controls.quit; ++frame) {
            if (quitAsked && pageLoop) quitAsked = false;
            if (quitAsked) break;
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            const Vec2 windowSize{float(ww), float(wh)};
            bh::Scene* scene = session.engine().scenes().activeScene();
            // Through a counter's camera the world canvas it faces shows flat over the view and takes taps;
            // any other camera (the sign's, the walls') shows the world as the player's eyes do.
            const bool worldOverlay =
                scene && desk::ShowsWorldCanvasFlat(*scene, desk::SceneRenderer::PickCamera(*scene));

            for (const desk::KeyPress& press : opt.presses)
                if (press.frame == frame) PushKeyPress(SDL_GetKeyFromName(press.key.c_str()));
            for (const desk::Click& click : opt.clicks)
                if (click.frame == frame) PushClick(click.x, click.y);
            tape.BeginFrame(frame);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                tape.Event(e);
                if (bool paused = false; pageLoop && desk::IsPagePause(e, paused)) {
                    controls.paused = paused;
                    continue;
                }
                ImGui_ImplSDL2_ProcessEvent(&e);
                controls.Handle(e, scene, windowSize, worldOverlay);
                if (pad.Handle(e, scene)) controls.paused = !controls.paused;
                if (!pageLoop || !controls.paused)
                    touch.Handle(e, scene, windowSize, worldOverlay, &controls.hud);
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                    // Fullscreen on the desktop's own resolution, or back to the window.
                    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                        bh::Log::Warning("fullscreen: {}", SDL_GetError());
                }
            }
            // Esc and the pad's Start open and close the game's own pause screen; its buttons close it too.
            if (pageLoop) {
                // The page's quit pauses it (the recording holds the pause that followed).
                controls.quit = false;
            } else if (brass::UIManager* ui = brass::UIManager::instance) {
                if (controls.paused != pauseShown) {
                    if (controls.paused)
                        ui->PauseGame();
                    else
                        ui->ResumeGame();
                }
                controls.paused = pauseShown = ui->IsPaused();
            } else {
                // Outside the hall (the splash screen, the menu) there is no pause screen to open.
                controls.paused = pauseShown = false;
            }
            controls.Update(scene, worldOverlay);

            const Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
            last = now;
            if (fixedStep) dt = bh::Engine::kFixedDt;
            dt = tape.Step(frame, std::clamp(dt, 0.f, kMaxStep));
            // The game steps under its pause screen too (its time scale stands still, its fades do not); the
            // key help stands it still.
            if (pageLoop ? !controls.paused : !controls.showHelp) {
                pad.Update(dt);
                // A vibration's view shake: only its change since the last frame is applied, so the look
                // ends where the player left it.
                const Vec2 shake = vibration.ShakeOffset(dt);
                if (bh::FirstPersonController* w = desk::PlayerWalker(); w && shake != lastShake)
                    w->SetLook(w->yaw() + shake.x - lastShake.x, w->pitch() + shake.y - lastShake.y);
                lastShake = shake;
                session.Step(dt);
            }
            scene = session.engine().scenes().activeScene();
            if (!tape.EndFrame(frame, dt, session.store().Checksum(), error)) {
                controls.quit = true;
                if (tape.parted()) {
                    std::fprintf(stderr, "brasshall: replay: %s\n", error.c_str());
                    rc = 1;
                }
            }

            bh::Camera* camera = scene ? desk::SceneRenderer::PickCamera(*scene) : nullptr;
            const bool overlayNow = scene && desk::ShowsWorldCanvasFlat(*scene, camera);
            // Sounds are placed around the ears of whichever camera the player sees through.
            if (camera) mixer.SetListener(camera->transform().position(), camera->transform().right());
            if (runner && !controls.paused) {
                hands.BeginFrame(scene, windowSize, overlayNow);
                brass::content::DayReport report;
                ++framesThisDay;
                if (stuckFrames == 0 && brass::TimeManager::instance)
                    stuckFrames = static_cast<long>(2.0 * brass::TimeManager::instance->CycleDuration /
                                                    bh::Engine::kFixedDt);
                if (runner->Act(report)) {
                    std::printf("%s\n", brass::content::DayLine(report).c_str());
                    for (const std::string& line : runner->Promises().TakeBroken())
                        std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                    framesThisDay = 0;
                    if (++daysPlayed >= opt.autoplayDays) controls.quit = true;
                } else if (stuckFrames > 0 && framesThisDay > stuckFrames) {
                    const int day = brass::UIManager::instance ? brass::UIManager::instance->Day() : 0;
                    std::fprintf(stderr,
                                 "brasshall: autoplay: day %d did not close within two in-game days\n", day);
                    // A day that never closes is a flow that cannot end: a broken promise.
                    runner->Promises().DayDidNotClose(day);
                    for (const std::string& line : runner->Promises().TakeBroken())
                        std::printf("%s\n", line.c_str());
                    rc = 3;
                }
            }
            // The platform's text entry (an on-screen keyboard, an IME) is on only while a field is focused.
            if (controls.hud.WantsText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
                if (controls.hud.WantsText())
                    SDL_StartTextInput();
                else
                    SDL_StopTextInput();
            }
            // The scripted player's frames may be drawn one in --draw-every; the first frame and a
            // screenshot's always are.
            const bool screenshotNow = !opt.screenshot.empty() && frame >= opt.frames;
            const bool draw = !runner || screenshotNow || (frame - 1) % opt.drawEvery == 0;
            if (draw) {
                if (screenshotNow && scene && camera) PlaceShotCamera(opt.view, *scene, *camera);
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
                // Labels in the world first, under the HUD; not while the counter screen shows flat.
                if (scene && camera && !overlayNow)
                    desk::DrawWorldLabels(*ImGui::GetBackgroundDrawList(), font, *scene, *camera, windowSize);
                if (scene)
                    desk::DrawHud(*ImGui::GetBackgroundDrawList(), font, *scene, windowSize, overlayNow,
                                  controls.pointer(), &controls.hud);
                // The aim mark last, over every HUD element, while the player looks around the hall.
                if (scene && camera && !overlayNow && desk::AimMarkShown())
                    desk::DrawAimMark(*ImGui::GetBackgroundDrawList(), windowSize,
                                      brass::CameraRaycast::instance->Aimed());
                DrawHelp(controls.showHelp);
                ImGui::Render();
                ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            }

            if (screenshotNow) {
                if (!WritePng(opt.screenshot, dw, dh)) {
                    std::fprintf(stderr, "brasshall: could not write %s\n", opt.screenshot.c_str());
                    rc = 1;
                } else {
                    std::printf("wrote %s (%dx%d)\n", opt.screenshot.c_str(), dw, dh);
                }
                break;
            }
            if (draw) SDL_GL_SwapWindow(window);
            if (frame == 1) {
                // The first frame a player can act on has been shown.
                firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                statsFrom = Clock::now();
            }
            if (hallFrameMs == 0.0 && brass::UIManager::instance)
                hallFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            if (paced) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
                const double wait = 1.0 / opt.fps - spent;
                if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        // A screenshot may be taken in the middle of a scripted day; otherwise every day must have closed.
        if (runner && rc == 0 && opt.screenshot.empty() && !(tape.recording() && opt.framesGiven) &&
            daysPlayed < opt.autoplayDays) {
            std::fprintf(stderr, "brasshall: autoplay stopped after %d of %d days\n", daysPlayed,
                         opt.autoplayDays);
            rc = 1;
        }
        // The scripted player's promises: their count, and a broken one fails the run.
        if (runner && opt.screenshot.empty()) {
            std::printf("%s\n", runner->Promises().Summary().c_str());
            if (rc == 0) rc = runner->Promises().ExitStatus();
        }
        if (opt.stats) {
            const double seconds = std::chrono::duration<double>(Clock::now() - statsFrom).count();
            const int counted = std::max(frame - 2, 0);  // the frames after the first
            // The first frame's time counts the textures made at start, also given on their own.
            std::printf(
                "stats  frames %d  fps %.1f  first frame %.0f ms  textures %.1f ms  hall %.0f ms  peak rss "
                "%.1f "
                "MB\n",
                frame - 1, seconds > 0.0 ? counted / seconds : 0.0, firstFrameMs,
                renderer.TextureMilliseconds(), hallFrameMs, desk::PeakResidentMegabytes());
        }
        // A recording is written however the session ended: one that went wrong is the one to play again.
        if (!tape.Finish(error)) {
            std::fprintf(stderr, "brasshall: %s\n", error.c_str());
            rc = 1;
        }
        desk::ReapOpenedUrls();
        // The session saves and unloads here, while the GL context still lives for the renderer.
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    desk::Options opt;
    std::string error;
    switch (desk::ParseOptions(argc, argv, opt, error)) {
        case desk::ParseResult::Help:
            std::fputs(desk::kUsage, stdout);
            return 0;
        case desk::ParseResult::Error:
            std::fprintf(stderr, "brasshall: %s\n%s", error.c_str(), desk::kUsage);
            return 2;
        case desk::ParseResult::Run:
            break;
    }
    for (const desk::KeyPress& press : opt.presses)
        if (SDL_GetKeyFromName(press.key.c_str()) == SDLK_UNKNOWN) {
            std::fprintf(stderr, "brasshall: --press: \"%s\" is not a key name\n", press.key.c_str());
            return 2;
        }
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    if (!opt.saveDir.empty()) {
        // A folder that cannot hold the save is a bad argument: nothing is read, written or wiped.
        if (!bh::Paths::PrepareSaveDir(opt.saveDir, error)) {
            std::fprintf(stderr, "brasshall: --save-dir: %s\n%s", error.c_str(), desk::kUsage);
            return 2;
        }
        bh::Paths::OverrideSaveDir(opt.saveDir);
    }
    // The command line a recording was made with, to make it again (scripts/renew-replays): all but where it
    // went and the save folder.
    std::string args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--record" || arg == "--save-dir") && i + 1 < argc) {
            ++i;
            continue;
        }
        args += (args.empty() ? "" : " ") + arg;
    }
    desk::ReplaySession tape;
    if (!tape.Load(opt, error)) {
        std::fprintf(stderr, "brasshall: --replay: %s\n", error.c_str());
        return 2;
    }
    desk::SetUiScale(opt.uiScale);
    return Run(opt, started, tape, args);
}
