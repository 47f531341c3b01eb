// The desktop game's figures on this machine's OpenGL (llvmpipe under Xvfb here): frames a second of the
// full hall with ten customers at 1280x720, the cold start to the first frame, and the resident memory after
// an in-game day. Needs a display; run under xvfb-run where there is none.
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "apps/desktop/Device.h"
#include "autopilot/BusyHall.h"
#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "frontend/hud/Hud.h"
#include "frontend/render/GlWindow.h"
#include "frontend/render/SceneRenderer.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace {

namespace desk = brass::desktop;

// [ms] of CPU time the whole process has used, over all its threads.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One hidden window for every benchmark of the run.
desk::GlWindow* Window(int width, int height) {
    static std::unique_ptr<desk::GlWindow> window;
    if (!window) {
        window = std::make_unique<desk::GlWindow>();
        std::string error;
        if (!window->Open("brasshall-bench", width, height, SDL_WINDOW_HIDDEN, &error)) {
            window.reset();
            return nullptr;
        }
    }
    SDL_SetWindowSize(window->window(), width, height);
    return window.get();
}

// Draws one frame of the session's scene and HUD and waits for the GPU to finish it.
void DrawFrame(desk::GlWindow& w, desk::SceneRenderer& renderer, brass::content::GameSession& session) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(w.window(), &dw, &dh);
    bh::Scene* scene = session.engine().scenes().activeScene();
    bh::Camera* camera = desk::SceneRenderer::PickCamera(*scene);
    renderer.Draw(*scene, *camera, dw, dh);
    ImGui::GetIO().DisplaySize = ImVec2(float(dw), float(dh));
    ImGui::GetIO().DeltaTime = bh::Engine::kFixedDt;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    desk::DrawHud(*ImGui::GetBackgroundDrawList(), w.font(), *scene, {float(dw), float(dh)},
                  camera != bh::Camera::main(), {});
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();
}

void BM_DesktopFrame10Customers(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    desk::GlWindow* w = Window(1280, 720);
    if (!w) return state.SkipWithError("no display: run under xvfb-run");
    desk::SceneRenderer renderer;
    std::string error;
    if (!renderer.Init(&error)) return state.SkipWithError(error.c_str());
    // The shadows setting: 0 blobs (the default), 1 the shadow map.
    renderer.shadowMap = state.range(0) != 0;
    state.SetLabel(renderer.shadowMap ? "shadow map" : "blob shadows");
    brass::content::GameSession session({});
    session.Start();
    // The headless frame benchmark's busy hall. The player stays where it starts, looking into the hall,
    // so the frame is the first-person view of it.
    brass::content::HoldBusyMidday(session);
    auto& gm = *brass::GymManager::instance;
    gm.ShopStatus(true);
    brass::content::DayRunner runner(session);
    brass::content::DayReport unused;
    for (int i = 0; i < 60 * 90; ++i) runner.RunToClosing(1, unused);
    double customers = 0.0;
    const double cpuFrom = ProcessCpuMs();
    for (auto _ : state) {
        runner.RunToClosing(1, unused);
        DrawFrame(*w, renderer, session);
        customers += gm.CustomerCount();
    }
    state.counters["customers"] = customers / static_cast<double>(state.iterations());
    // Every thread's time, the rasteriser's among them: the frame's whole cost, which the wall clock of a
    // machine busy with other work hides (LP_NUM_THREADS=0 draws it all on one thread).
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuFrom) / static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DesktopFrame10Customers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame on screen: the session (scene, navmesh, store) and the renderer made
// (its textures painted and uploaded, also counted apart), one step, one frame drawn. The window and GL
// context are the process's once-only cost, measured by the app's --stats.
void BM_DesktopColdStart(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    desk::GlWindow* w = Window(1280, 720);
    if (!w) return state.SkipWithError("no display: run under xvfb-run");
    double textures = 0.0;
    for (auto _ : state) {
        desk::SceneRenderer renderer;
        std::string error;
        if (!renderer.Init(&error)) return state.SkipWithError(error.c_str());
        textures += renderer.TextureMilliseconds();
        brass::content::GameSession session({});
        session.Start();
        session.Step(bh::Engine::kFixedDt);
        DrawFrame(*w, renderer, session);
    }
    state.counters["textures_ms"] = textures / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DesktopColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One business day played by the scripted player, drawn every frame at 640x360; the counter is the
// process's peak resident memory afterwards. The peak counts whatever ran before it in the process (the
// frame benchmark's shadow map among them): for the game's own figure run it alone,
// --benchmark_filter=Memory.
void BM_DesktopDayMemory(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    desk::GlWindow* w = Window(640, 360);
    if (!w) return state.SkipWithError("no display: run under xvfb-run");
    for (auto _ : state) {
        desk::SceneRenderer renderer;
        std::string error;
        if (!renderer.Init(&error)) return state.SkipWithError(error.c_str());
        brass::content::GameSession session({});
        session.Start();
        brass::content::DayRunner runner(session, /*serveCounter=*/true);
        brass::content::DayReport report;
        bool closed = false;
        for (long frame = 0; frame < 1 << 16 && !closed; ++frame) {
            closed = runner.RunToClosing(1, report);
            DrawFrame(*w, renderer, session);
        }
        if (!closed) return state.SkipWithError("the day did not close");
    }
    state.counters["peak_rss_MB"] = desk::PeakResidentMegabytes();
}
BENCHMARK(BM_DesktopDayMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
