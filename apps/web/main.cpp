// brasshall for the browser: the same front end as the desktop game in a WebGL2 canvas. The browser runs the
// frame loop (requestAnimationFrame); the save lives in IndexedDB through IDBFS and is copied there after
// every batch the save store writes and whenever the page is hidden or left. Flags come from the page's query
// string (see shell.html): fresh, seed=S, autoplay=DAYS.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/web/WebSystem.h"
#include "autopilot/BusyHall.h"
#include "autopilot/DayRunner.h"
#include "autopilot/hands/Autopilot.h"
#include "content/GameSession.h"
#include "content/hud/FrontEnd.h"
#include "frontend/audio/SdlAudioMixer.h"
#include "frontend/hud/Hud.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "frontend/input/PadAndTouch.h"
#include "frontend/input/Replay.h"
#include "frontend/input/Vibration.h"
#include "frontend/render/Gl.h"
#include "frontend/render/GlWindow.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/render/SceneTarget.h"
#include "game/core/Formats.h"
#include "game/player/CameraRaycast.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/CivilTime.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/input/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/services/Calendar.h"
#include "platform/ui/InputField.h"

namespace {

using bh::Vec2;
namespace desk = brass::desktop;

// The folder IDBFS keeps in IndexedDB; the save store's files live in it.
constexpr const char* kSaveDir = "/save";
// A long stall (a hidden tab, a slow phone) must not turn into one huge step of the game.
constexpr float kMaxStep = 0.1f;
// Drawing at a phone's full device pixel ratio (3 and more) costs more than it shows: the canvas's pixels per
// CSS pixel stop here.
constexpr double kMaxPixelRatio = 2.0;
// [pixels] the most the hall's 3D view is drawn at; a larger canvas gets it stretched (smoothed) to fit, the
// HUD drawn over it at the canvas's own pixels. A phone's GPU, or a software one, fills far fewer pixels a
// frame than a phone's screen has at its full pixel ratio, and the view shows no more for them.
constexpr long kMaxScenePixels = 520'000;

// The page's full-screen button (shell.html's #fullscreen): its side and its distance from the screen's
// edges, in CSS pixels, as the page's style gives them.
constexpr float kFullscreenSide = 44.f;
constexpr float kFullscreenMargin = 12.f;

// Puts the page's full-screen button at (x, y) (CSS pixels, its top-left corner), or hides it.
EM_JS(void, PlaceFullscreenButton, (int shown, float x, float y), {
    if (Module.placeFullscreen) Module.placeFullscreen(shown, x, y);
});

struct WebOptions {
    bool fresh = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;  ///< ?seed=S was given; otherwise each visit seeds from the clock
    int autoplayDays = 0;
    bool busy = false;        ///< the benchmarks' busy midday hall, doors open, for the figures
    bool skipSplash = false;  ///< straight into the hall, past the splash screen and the main menu
};

WebOptions ParseWebOptions(int argc, char** argv) {
    WebOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--busy") {
            o.busy = true;
        } else if (a == "--skipsplash") {
            o.skipSplash = true;
        } else if (a == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long long v = std::strtoull(argv[++i], &end, 10);
            if (end && *end == '\0') {
                o.seed = v;
                o.seedGiven = true;
            }
        } else if (a == "--autoplay" && hasValue) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (end && *end == '\0' && v >= 0 && v <= 1000) o.autoplayDays = static_cast<int>(v);
        } else {
            bh::Log::Warning("page flag {} not understood; ignored", a);
        }
    }
    return o;
}

// The whole program's state: the browser calls Frame once per display frame.
struct WebGame {
    WebOptions options;
    desk::GlWindow window;
    std::unique_ptr<brass::web::WebSystem> system;
    std::unique_ptr<desk::SdlAudioMixer> mixer;
    std::unique_ptr<desk::ControllerVibration> vibration;
    Vec2 lastShake{0.f};
    desk::SceneRenderer renderer;
    desk::SceneTarget sceneTarget;  // the hall at kMaxScenePixels at most, stretched over the canvas
    std::unique_ptr<brass::content::GameSession> session;
    desk::Controls controls;
    desk::Gamepad pad;
    desk::TouchInput touch;
    std::unique_ptr<desk::InputHands> hands;
    std::optional<brass::content::DayRunner> runner;
    double lastMs = 0.0;
    long frames = 0;
    int daysPlayed = 0;
    bool wasPaused = false;
    // What the save held when the game started (cash, time of day, day), for the page and its test to compare
    // after a reload; a value the save did not hold yet is the hall's own when it first loaded.
    std::optional<float> savedCash, savedTime;
    std::optional<int> savedDay;
    std::string startState;  // laid out when the hall first loaded; empty before
    bool quitAsked = false;  // the menu's quit: a page cannot end, so the game pauses and saves
    bool overlay = false;    // the last frame showed a counter's screen flat
    // The field the page's own text input types into (the phone's keyboard is the page's), while it does.
    bh::Ref<bh::InputField> pageField;
    // Where the page's full-screen button was put last (none: hidden); unset before the first frame.
    std::optional<std::optional<Vec2>> fullscreenAt;
    // The session as the desktop's --replay plays it back: the events, the steps and what they came to.
    desk::ReplayRecorder recorder;
    std::string flags;       // the page's flags, for the recording's args line
    std::string clockStart;  // the game's clock at the start (the device's) and its zone's offset [s]
    int clockUtcOffset = 0;
};

WebGame* g_game = nullptr;

// The player's place and look, as the desktop's replay checks it beside the store.
std::uint64_t PlayerPose() {
    const bh::FirstPersonController* w = desk::PlayerWalker();
    if (!w) return desk::PoseHash(false, 0.f, 0.f, 0.f, 0.f, 0.f);
    const bh::Vec3 at = w->transform().position();
    return desk::PoseHash(true, at.x, at.y, at.z, w->yaw(), w->pitch());
}

// The page's full-screen button never lies over a HUD button: it takes the first of its places (the bottom
// right corner, the right edge's middle, the top left corner, the left edge's middle, the top's middle) that
// no widget on screen overlaps, and hides while every one is taken.
void FitFullscreenButton(WebGame& g, const bh::Scene* scene, Vec2 window, bool overlay) {
    const float side = kFullscreenSide, m = kFullscreenMargin;
    const float right = window.x - m - side, bottom = window.y - m - side;
    const float middleY = (window.y - side) * 0.5f, middleX = (window.x - side) * 0.5f;
    const std::vector<Vec2> places{{right, bottom}, {right, middleY}, {m, m}, {m, middleY}, {middleX, m}};
    const std::vector<desk::ScreenRect> taken =
        scene ? desk::WidgetBoxes(*scene, window, overlay) : std::vector<desk::ScreenRect>{};
    const std::optional<Vec2> at = desk::FreePlace(places, Vec2(side), taken);
    if (g.fullscreenAt && *g.fullscreenAt == at) return;
    g.fullscreenAt = at;
    PlaceFullscreenButton(at ? 1 : 0, at ? at->x : 0.f, at ? at->y : 0.f);
}

// Mounts IndexedDB's copy of the save folder at `dir`, reads it in, then calls brasshall_start.
EM_JS(void, MountSaveAndStart, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(err) {
            if (err) console.warn('save: reading IndexedDB failed: ' + err);
            Module.ccall('brasshall_start', null, [], []);
        });
});

// Copies the save folder to IndexedDB; a copy asked for while one is running follows it.
// clang-format off
EM_JS(void, SyncSave, (), {
    if (Module.brasshallSyncing) {
        Module.brasshallSyncAgain = true;
        return;
    }
    Module.brasshallSyncing = true;
    var run = function() {
        FS.syncfs(false, function(err) {
            if (err) console.warn('save: copying to IndexedDB failed: ' + err);
            // A failed copy (a storage quota) is told as a failed write and tried again until it works.
            Module.brasshallSyncFailing = !!err;
            if (err) {
                setTimeout(run, 2000);
                return;
            }
            if (Module.brasshallSyncAgain) {
                Module.brasshallSyncAgain = false;
                run();
                return;
            }
            Module.brasshallSyncing = false;
            Module.brasshallSyncs = (Module.brasshallSyncs || 0) + 1;
        });
    };
    run();
});
// clang-format on

// Hands the recording to the browser as a file to download.
EM_JS(void, DownloadRecording, (const char* text, const char* name), {
    var blob = new Blob([UTF8ToString(text)], {
        type:
            'text/plain'
    });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(
        function() { URL.revokeObjectURL(a.href); }, 1000);
});

// 1 while the last copy of the save to IndexedDB failed.
EM_JS(int, SaveCopyFailing, (), { return Module.brasshallSyncFailing ? 1 : 0; });
// A desktop browser: a fine pointer and no touch screen (the page decides, see shell.html). Only there is the
// pointer ever locked.
EM_JS(int, DesktopBrowser, (), { return Module.desktopBrowser ? 1 : 0; });

// The canvas fills the page at the device pixel ratio (capped); the window keeps CSS pixels, in which
// mouse and touch positions arrive, so a drag turns the view the same on every screen. The page's style
// sizes the canvas to the viewport, so it follows every resize and turn of the phone (and the address bar
// coming and going): each frame reads that size and fits the window and the drawing buffer to it. The CSS
// size is never written back, or the canvas would keep the first size for good.
void FitCanvas(SDL_Window* window) {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    if (cssW < 1.0 || cssH < 1.0) return;
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const int w = static_cast<int>(cssW), h = static_cast<int>(cssH);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != w || wh != h) SDL_SetWindowSize(window, w, h);
    const int pw = static_cast<int>(cssW * ratio), ph = static_cast<int>(cssH * ratio);
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    if (cw != pw || ch != ph) emscripten_set_canvas_element_size("#canvas", pw, ph);
}

// The canvas's own pixels: what the frame is drawn into. SDL's idea of it (the window times the full device
// pixel ratio) is larger than the canvas wherever the ratio is capped, and would draw a magnified corner.
void CanvasPixels(int& w, int& h) { emscripten_get_canvas_element_size("#canvas", &w, &h); }

std::string Rect(const bh::GameObject* object, const WebGame& g, bool overlay) {
    bh::Scene* scene = g.session->engine().scenes().activeScene();
    if (!object || !scene || !object->activeInHierarchy()) return "null";
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.window.window(), &ww, &wh);
    for (const desk::HudNode& n : desk::LayOutHud(*scene, {float(ww), float(wh)}, overlay))
        if (n.object == object) {
            const desk::ScreenRect r = n.rect.Intersect(n.clip);
            return fmt::format("[{},{},{},{}]", r.min.x, r.min.y, r.max.x, r.max.y);
        }
    return "null";
}

// The topmost close button of a notice or panel on screen ("Close<Panel>"), for the test to clear the view.
std::string TopCloseButton(const WebGame& g, bool overlay) {
    bh::Scene* scene = g.session->engine().scenes().activeScene();
    if (!scene) return "null";
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.window.window(), &ww, &wh);
    const bh::GameObject* top = nullptr;
    for (const desk::HudNode& n : desk::LayOutHud(*scene, {float(ww), float(wh)}, overlay))
        if (n.object && n.object->activeInHierarchy() && n.object->name.rfind("Close", 0) == 0)
            top = n.object;
    return Rect(top, g, overlay);
}

// The figures the page shows its test: what the save holds and where the player stands and looks.
std::string StateJson(const WebGame& g, bool overlay) {
    brass::GymManager* gym = brass::GymManager::instance;
    const brass::TimeManager* clock = brass::TimeManager::instance;
    const brass::UIManager* ui = brass::UIManager::instance;
    std::string player = "null";
    if (const bh::FirstPersonController* w = desk::PlayerWalker()) {
        const bh::Vec3 p = w->transform().position();
        player = fmt::format(R"({{"x":{},"y":{},"z":{},"yaw":{},"pitch":{}}})", p.x, p.y, p.z, w->yaw(),
                             w->pitch());
    }
    return fmt::format(
        R"({{"frames":{},"customers":{},"day":{},"cash":{},"cashText":"{}","time":{},"clock":"{}","doorsOpen":{},)"
        R"("daysPlayed":{},"player":{},"use":{},"close":{},"saveFile":"{}"}})",
        g.frames, gym ? gym->CustomerCount() : 0, ui ? ui->Day() : 0, gym ? gym->Cash() : 0.f,
        gym ? brass::FormatMoney(gym->Cash()) : "", clock ? clock->TimeOfDay() : 0.f,
        clock ? brass::FormatClock(clock->TimeOfDay()) : "", gym && gym->isShopOpen ? "true" : "false",
        g.daysPlayed, player, ui ? Rect(ui->interactButton, g, overlay) : "null", TopCloseButton(g, overlay),
        g.session->store().File().string());
}

void HallLoaded(WebGame& g) {
    const float cash = g.savedCash.value_or(brass::GymManager::instance->Cash());
    const float time = g.savedTime
                           ? *g.savedTime
                           : (brass::TimeManager::instance ? brass::TimeManager::instance->TimeOfDay() : 0.f);
    const int day =
        g.savedDay ? *g.savedDay : (brass::UIManager::instance ? brass::UIManager::instance->Day() : 0);
    g.startState = fmt::format(R"({{"cash":{},"cashText":"{}","time":{},"clock":"{}","day":{}}})", cash,
                               brass::FormatMoney(cash), time, brass::FormatClock(time), day);
    if (g.options.busy && brass::TimeManager::instance) {
        brass::content::HoldBusyMidday(*g.session);
        brass::GymManager::instance->ShopStatus(true);
    }
}

void Frame(void*) {
    WebGame& g = *g_game;
    SDL_Window* window = g.window.window();
    FitCanvas(window);
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    CanvasPixels(dw, dh);
    const Vec2 windowSize{float(ww), float(wh)};
    brass::content::GameSession& session = *g.session;
    session.MirrorFailing(SaveCopyFailing() != 0);
    bh::Scene* scene = session.engine().scenes().activeScene();
    const bool worldOverlay =
        scene && desk::ShowsWorldCanvasFlat(*scene, desk::SceneRenderer::PickCamera(*scene));

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        g.recorder.Event(e);
        ImGui_ImplSDL2_ProcessEvent(&e);
        g.controls.Handle(e, scene, windowSize, worldOverlay);
        if (g.pad.Handle(e, scene)) g.controls.paused = !g.controls.paused;
        if (!g.controls.paused) g.touch.Handle(e, scene, windowSize, worldOverlay, &g.controls.hud);
    }
    // There is no quitting a page: Esc's pause, its Quit and the menu's only stop the game and save.
    if (g.controls.quit || g.quitAsked) {
        g.controls.quit = false;
        g.quitAsked = false;
        g.controls.paused = true;
        g.recorder.Event(desk::PagePauseEvent(true));
        session.store().Save();
    }
    g.controls.Update(scene, worldOverlay);
    // The pause writes the save at once: the game may stay paused until the tab is closed.
    if (g.controls.paused && !g.wasPaused) session.store().Save();
    g.wasPaused = g.controls.paused;

    const double nowMs = emscripten_get_now();
    float dt = g.lastMs > 0.0 ? static_cast<float>((nowMs - g.lastMs) / 1000.0) : bh::Engine::kFixedDt;
    g.lastMs = nowMs;
    if (g.runner) dt = bh::Engine::kFixedDt;
    dt = std::clamp(dt, 0.f, kMaxStep);
    // The hall has just loaded (at start, or from the main menu), before its first step moves the clock.
    if (g.startState.empty() && brass::GymManager::instance) HallLoaded(g);
    if (!g.controls.paused) {
        g.pad.Update(dt);
        const Vec2 shake = g.vibration->ShakeOffset(dt);
        if (bh::FirstPersonController* w = desk::PlayerWalker(); w && shake != g.lastShake)
            w->SetLook(w->yaw() + shake.x - g.lastShake.x, w->pitch() + shake.y - g.lastShake.y);
        g.lastShake = shake;
        session.Step(dt);
    }
    g.recorder.EndFrame(dt, session.store().Checksum(), PlayerPose());
    scene = session.engine().scenes().activeScene();
    bh::Camera* camera = scene ? desk::SceneRenderer::PickCamera(*scene) : nullptr;
    const bool overlayNow = scene && desk::ShowsWorldCanvasFlat(*scene, camera);
    if (camera) g.mixer->SetListener(camera->transform().position(), camera->transform().right());
    if (g.runner && !g.controls.paused && g.daysPlayed < g.options.autoplayDays) {
        g.hands->BeginFrame(scene, windowSize, overlayNow);
        brass::content::DayReport report;
        if (g.runner->Act(report)) {
            ++g.daysPlayed;
            std::printf("%s\n", brass::content::DayLine(report).c_str());
            for (const std::string& line : g.runner->Promises().TakeBroken())
                std::printf("%s\n", line.c_str());
            if (g.daysPlayed >= g.options.autoplayDays)
                std::printf("%s\n", g.runner->Promises().Summary().c_str());
        }
    }
    if (scene && camera) {
        const Vec2 inner = desk::CappedSize(dw, dh, kMaxScenePixels);
        const int iw = static_cast<int>(inner.x), ih = static_cast<int>(inner.y);
        if ((iw != dw || ih != dh) && g.sceneTarget.Begin(iw, ih)) {
            g.renderer.Draw(*scene, *camera, iw, ih);
            g.sceneTarget.Present(dw, dh);
        } else {
            g.renderer.Draw(*scene, *camera, dw, dh);
        }
    } else {
        glViewport(0, 0, dw, dh);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back-end took the scale from SDL's drawable size; the canvas's is the one drawn into.
    if (ww > 0 && wh > 0)
        ImGui::GetIO().DisplayFramebufferScale = ImVec2(float(dw) / float(ww), float(dh) / float(wh));
    ImGui::NewFrame();
    ImFont* font = g.window.font();
    if (scene && camera && !overlayNow)
        desk::DrawWorldLabels(*ImGui::GetBackgroundDrawList(), font, *scene, *camera, windowSize);
    if (scene)
        desk::DrawHud(*ImGui::GetBackgroundDrawList(), font, *scene, windowSize, overlayNow,
                      g.controls.pointer(), &g.controls.hud);
    // The aim mark last, over every HUD element, while the player looks around the hall.
    if (scene && camera && !overlayNow && desk::AimMarkShown())
        desk::DrawAimMark(*ImGui::GetBackgroundDrawList(), windowSize,
                          brass::CameraRaycast::instance->Aimed());
    if (g.controls.paused) {
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
        if (ImGui::Begin("##pause", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings)) {
            ImGui::SetWindowFontScale(0.6f);
            ImGui::TextUnformatted("Paused");
            if (ImGui::Button("Resume (Esc)")) {
                g.controls.paused = false;
                g.recorder.Event(desk::PagePauseEvent(false));
            }
            // The session so far, for the desktop's --replay (which says at which frame it parts, if it
            // does).
            if (ImGui::Button("Download recording")) {
                const std::string name = fmt::format("brasshall-{}.replay", g.recorder.frames());
                DownloadRecording(g.recorder.Text().c_str(), name.c_str());
            }
        }
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    FitFullscreenButton(g, scene, windowSize, overlayNow);
    ++g.frames;
    g.overlay = overlayNow;
    // The game ended the edit (a tap elsewhere, the panel closed): the page's input lets the keyboard go.
    if (g.pageField && g.controls.hud.focusedField() != g.pageField.get()) {
        g.pageField.reset();
        EM_ASM({
            if (Module.endTyping) Module.endTyping();
        });
    }
    if (g.frames == 1) {
        EM_ASM({
            Module.brasshallFirstFrameMs = performance.now();
            if (Module.onBrasshallFirstFrame) Module.onBrasshallFirstFrame();
        });
    }
}

}  // namespace

extern "C" {

// The state as JSON: {"now": ..., "start": ...} with the figures of StateJson.
EMSCRIPTEN_KEEPALIVE const char* brasshall_state() {
    static std::string out;
    if (!g_game || g_game->frames == 0 || !g_game->session) return "null";
    const WebGame& g = *g_game;
    // Worked out when asked (between frames), not every frame: it lays the HUD out once more.
    const bh::Scene* scene = g.session->engine().scenes().activeScene();
    const bh::GameObject* play = scene ? scene->Find(brass::content::kPlayButtonName) : nullptr;
    const brass::UIManager* ui = brass::UIManager::instance;
    const bh::InputField* typing = g.controls.hud.focusedField();
    // The venue's name as stored, and the text of the field being typed in (none: null).
    out = fmt::format(R"({{"scene":"{}","play":{},"name":{},"typing":{},"now":{},"start":{}}})",
                      scene ? scene->name() : "", Rect(play, g, g.overlay),
                      ui ? nlohmann::json(ui->GymName()).dump() : "null",
                      typing ? nlohmann::json(typing->text()).dump() : "null", StateJson(g, g.overlay),
                      g.startState.empty() ? "null" : g.startState);
    return out.c_str();
}

// The HUD object named `name` where it lies on the page now ([left, top, right, bottom] in CSS pixels), or
// null when it is not shown: for the test to tap what a player taps.
EMSCRIPTEN_KEEPALIVE const char* brasshall_rect(const char* name) {
    static std::string out;
    if (!g_game || !g_game->session || !name) return "null";
    const bh::Scene* scene = g_game->session->engine().scenes().activeScene();
    out = Rect(scene ? scene->Find(name) : nullptr, *g_game, g_game->overlay);
    return out.c_str();
}

// A tap is ending at (x, y), CSS pixels: whether it lands on one of the game's text fields. The page then
// focuses its own text input inside the tap (the only moment a phone brings its keyboard up) and types
// through it into that field.
EMSCRIPTEN_KEEPALIVE int brasshall_field_at(float x, float y) {
    if (!g_game || !g_game->session) return 0;
    WebGame& g = *g_game;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.window.window(), &ww, &wh);
    g.controls.hud.SetView(g.session->engine().scenes().activeScene(), {float(ww), float(wh)}, g.overlay);
    bh::InputField* field = g.controls.hud.FieldAt({x, y});
    if (!field || !field->IsInteractable()) return 0;
    g.pageField = field;
    return 1;
}

// The text of the field the page types into, to start its input with.
EMSCRIPTEN_KEEPALIVE const char* brasshall_field_text() {
    static std::string out;
    out = g_game && g_game->pageField ? g_game->pageField->text() : std::string();
    return out.c_str();
}

// The page's input holds `text` now: it is the field's text (the page's input edits it whole, with the
// phone's own selection, corrections and backspace).
EMSCRIPTEN_KEEPALIVE void brasshall_type(const char* text) {
    if (!g_game || !text) return;
    if (bh::InputField* field = g_game->pageField.get(); field && field->IsInteractable()) field->text(text);
}

// The page's input was left (Done, Enter, a tap outside the page): the field's edit ends.
EMSCRIPTEN_KEEPALIVE void brasshall_end_typing() {
    if (!g_game) return;
    WebGame& g = *g_game;
    bh::InputField* field = g.pageField.get();
    g.pageField.reset();
    if (!field) return;
    if (g.controls.hud.focusedField() == field)
        g.controls.hud.EndEdit();
    else
        field->Submit();
}

// The session recorded so far, as the pause screen's download gives it.
EMSCRIPTEN_KEEPALIVE const char* brasshall_recording() {
    static std::string out;
    out = g_game ? g_game->recorder.Text() : std::string();
    return out.c_str();
}

// The page is being hidden or left: write what is pending and copy the save to IndexedDB.
EMSCRIPTEN_KEEPALIVE void brasshall_save() {
    if (!g_game || !g_game->session) return;
    g_game->session->store().Save();
    SyncSave();
}

// IndexedDB has been read into the save folder: the game starts.
EMSCRIPTEN_KEEPALIVE void brasshall_start() {
    WebGame& g = *g_game;
    std::string error;
    if (!g.window.Open("Brasshall", 1280, 720, 0, &error)) {
        std::fprintf(stderr, "brasshall: %s\n", error.c_str());
        return;
    }
    g.mixer = std::make_unique<desk::SdlAudioMixer>();
    g.vibration = std::make_unique<desk::ControllerVibration>();
    if (!g.renderer.Init(&error)) {
        std::fprintf(stderr, "brasshall: %s\n", error.c_str());
        return;
    }
    g.system = std::make_unique<brass::web::WebSystem>([] { g_game->quitAsked = true; });
    bh::Paths::OverrideSaveDir(kSaveDir);
    const std::uint64_t seed =
        g.options.seedGiven ? g.options.seed : brass::content::SessionOptions::ClockSeed();
    brass::content::SessionOptions options =
        brass::content::SessionOptions::ForPlayer(g.options.fresh, seed, "");
    // The splash screen and the main menu come first unless skipped.
    options.frontEnd = !g.options.skipSplash;
    // The game's clock is the device's as the page opened, run on by the time played: the session it records
    // then reads the same clock when the desktop plays it back.
    const bh::LocalDateTime now = bh::LocalNow();
    options.clockStart = bh::FormatIso(now);
    // Read twice, the two clocks may straddle a second: zones are offset by whole minutes.
    const double offset = static_cast<double>(bh::SecondsFromEpoch(now) - bh::SecondsFromEpoch(bh::UtcNow()));
    options.clockUtcOffset = static_cast<int>(std::lround(offset / 60.0)) * 60;
    g.clockStart = options.clockStart;
    g.clockUtcOffset = options.clockUtcOffset;
    g.session = std::make_unique<brass::content::GameSession>(std::move(options));
    if (!g.session->Start(&error)) {
        std::fprintf(stderr, "brasshall: %s\n", error.c_str());
        return;
    }
    const bh::Store& store = g.session->store();
    const std::string line = fmt::format("save {}: {} {}", store.File().string(),
                                         bh::StoreOpenStateName(store.OpenState()), g.session->SaveNote());
    if (store.RecoveryMessage().empty())
        bh::Log::Info("{}", line);
    else
        bh::Log::Warning("{}", line);
    // Every batch that reaches the file is copied to IndexedDB, so a closed tab loses at most one batch. The
    // log is emptied into the main file first: the copy then stays the size of the save instead of SQLite's
    // log, which grows to megabytes between its own checkpoints.
    if (store.HasKey(brass::GymManager::kCashKey)) g.savedCash = store.GetFloat(brass::GymManager::kCashKey);
    if (store.HasKey(brass::TimeManager::kTimeKey))
        g.savedTime = store.GetFloat(brass::TimeManager::kTimeKey);
    if (store.HasKey(brass::UIManager::kDayKey)) g.savedDay = store.GetInt(brass::UIManager::kDayKey);
    bh::Store* save = &g.session->store();
    save->OnBatchWritten([save] {
        save->CheckpointLog();
        SyncSave();
    });
    g.controls.pointerLock = DesktopBrowser() != 0;
    {
        // The recording starts from the session as it stands now.
        desk::ReplayStart s;
        s.args = g.flags;
        s.seed = seed;
        s.fresh = g.options.fresh;
        s.skipSplash = g.options.skipSplash;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(g.window.window(), &ww, &wh);
        s.width = std::max(ww, 1);
        s.height = std::max(wh, 1);
        s.language = brass::content::SessionOptions::kDefaultLanguage;
        s.calendar.clear();
        s.clock = g.clockStart;
        s.clockUtcOffset = g.clockUtcOffset;
        s.startChecksum = store.Checksum();
        s.pageLoop = true;
        g.recorder.Begin(s);
    }
    g.hands = std::make_unique<desk::InputHands>(g.controls);
    if (g.options.autoplayDays > 0) {
        g.runner.emplace(*g.session, /*serveCounter=*/true, g.hands.get());
        g.runner->StrollWhenIdle(true);
    }
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

}  // extern "C"

int main(int argc, char** argv) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    static WebGame game;
    game.options = ParseWebOptions(argc, argv);
    for (int i = 1; i < argc; ++i) game.flags += (game.flags.empty() ? "" : " ") + std::string(argv[i]);
    g_game = &game;
    // The save folder is IndexedDB's copy; reading it is asynchronous, and the game starts once it is in.
    MountSaveAndStart(kSaveDir);
    return 0;
}
