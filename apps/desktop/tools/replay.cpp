// brasshall-replay: plays a recording back with no window, no drawing and no sound. The recorded events go
// through the same input layer as the desktop's (the key table, the pointer capture, the HUD's hit testing,
// the pad and touch mapping) in the order the desktop's frame takes them, each frame steps by its recorded
// time step, and after every step the store's checksum and the player's pose must be the recorded ones.
// Usage: brasshall-replay FILE [--save-dir DIR]. Exits 0 when every frame matched, 1 when the replay parted
// (the message names the frame), 2 on a bad argument or file.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "apps/desktop/ReplaySession.h"
#include "content/GameSession.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "frontend/input/PadAndTouch.h"
#include "frontend/input/Replay.h"
#include "frontend/input/Vibration.h"
#include "frontend/render/SceneRenderer.h"
#include "game/customers/GymMachine.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/input/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace desk = brass::desktop;

namespace {

constexpr const char* kUsage = "usage: brasshall-replay FILE [--save-dir DIR]\n";

int Play(const desk::Replay& replay, const std::string& file) {
    const desk::ReplayStart& s = replay.start;
    // The session the desktop makes for the same start (apps/desktop/main.cpp).
    brass::content::SessionOptions options = brass::content::SessionOptions::ForPlayer(s.fresh, s.seed, "");
    options.frontEnd = !s.skipSplash;
    options.calendarStart = s.calendar;
    options.clockStart = s.clock;
    options.clockUtcOffset = s.clockUtcOffset;
    if (!s.language.empty()) options.language = s.language;
    desk::ControllerVibration vibration;
    bh::Vec2 lastShake(0.f);
    brass::content::GameSession session(std::move(options));
    if (s.fresh && s.startHour >= 0) {
        session.store().SetFloat(brass::TimeManager::kTimeKey, static_cast<float>(s.startHour));
        session.store().SetInt(brass::GymManager::kMartTutorialKey, 1);
    }
    std::string error;
    if (!session.Start(&error)) {
        std::fprintf(stderr, "brasshall-replay: %s\n", error.c_str());
        return 1;
    }
    if (s.fresh && s.brokenStation && brass::GymManager::instance) {
        for (brass::GymMachine* m : brass::GymManager::instance->Machines)
            if (m && m->isPurchased && m->type != brass::MachineType::SwimingPool) {
                m->health(0);
                break;
            }
    }
    if (session.store().Checksum() != s.startChecksum) {
        std::fprintf(
            stderr,
            "brasshall-replay: the save differs from the one the recording started from; a recording "
            "made without --fresh plays back only on the save it started from\n");
        return 1;
    }

    desk::Controls controls;
    desk::Gamepad pad;
    desk::TouchInput touch;
    bool pauseShown = false;
    const bh::Vec2 windowSize{float(s.width), float(s.height)};
    long frame = 0;
    for (const desk::ReplayFrame& f : replay.frames) {
        ++frame;
        // One frame of the desktop's loop, without its drawing.
        bh::Scene* scene = session.engine().scenes().activeScene();
        if (s.pageLoop) {
            // One frame of the web page's loop (apps/web/main.cpp): its own pause, no touch while paused, no
            // step under it.
            const bool worldOverlay =
                scene && desk::ShowsWorldCanvasFlat(*scene, desk::SceneRenderer::PickCamera(*scene));
            for (const SDL_Event& e : f.events) {
                if (bool paused = false; desk::IsPagePause(e, paused)) {
                    controls.paused = paused;
                    continue;
                }
                controls.Handle(e, scene, windowSize, worldOverlay);
                if (pad.Handle(e, scene)) controls.paused = !controls.paused;
                if (!controls.paused) touch.Handle(e, scene, windowSize, worldOverlay, &controls.hud);
            }
            controls.quit = false;  // the page only pauses; the recording holds that pause
            controls.Update(scene, worldOverlay);
            if (!controls.paused) {
                pad.Update(f.dt);
                const bh::Vec2 shake = vibration.ShakeOffset(f.dt);
                if (bh::FirstPersonController* w = desk::PlayerWalker(); w && shake != lastShake)
                    w->SetLook(w->yaw() + shake.x - lastShake.x, w->pitch() + shake.y - lastShake.y);
                lastShake = shake;
                session.Step(f.dt);
            }
            if (!desk::CheckReplayFrame(replay, frame, session.store().Checksum(), desk::PlayerPose(),
                                        error)) {
                std::fprintf(stderr, "brasshall-replay: %s\n", error.c_str());
                return 1;
            }
            continue;
        }
        const bool worldOverlay = scene && desk::SceneRenderer::PickCamera(*scene) != bh::Camera::main();
        for (const SDL_Event& e : f.events) {
            controls.Handle(e, scene, windowSize, worldOverlay);
            if (pad.Handle(e, scene)) controls.paused = !controls.paused;
            touch.Handle(e, scene, windowSize, worldOverlay);
        }
        if (brass::UIManager* ui = brass::UIManager::instance) {
            if (controls.paused != pauseShown) {
                if (controls.paused)
                    ui->PauseGame();
                else
                    ui->ResumeGame();
            }
            controls.paused = pauseShown = ui->IsPaused();
        } else {
            controls.paused = pauseShown = false;
        }
        controls.Update(scene, worldOverlay);
        if (!controls.showHelp) {
            pad.Update(f.dt);
            const bh::Vec2 shake = vibration.ShakeOffset(f.dt);
            if (bh::FirstPersonController* w = desk::PlayerWalker(); w && shake != lastShake)
                w->SetLook(w->yaw() + shake.x - lastShake.x, w->pitch() + shake.y - lastShake.y);
            lastShake = shake;
            session.Step(f.dt);
        }
        if (!desk::CheckReplayFrame(replay, frame, session.store().Checksum(), desk::PlayerPose(), error)) {
            std::fprintf(stderr, "brasshall-replay: %s\n", error.c_str());
            return 1;
        }
        if (controls.quit) break;
    }
    if (frame < static_cast<long>(replay.frames.size())) {
        std::fprintf(stderr, "brasshall-replay: the game quit at frame %ld of %zu\n", frame,
                     replay.frames.size());
        return 1;
    }
    std::printf("replayed %ld frames of %s headless, every checksum matched, last %016llx\n", frame,
                file.c_str(), static_cast<unsigned long long>(session.store().Checksum()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, saveDir, error;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--save-dir" && i + 1 < argc) {
            saveDir = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = std::string(arg);
        } else {
            std::fprintf(stderr, "brasshall-replay: unknown argument %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "brasshall-replay: which recording?\n%s", kUsage);
        return 2;
    }
    desk::Replay replay;
    if (!desk::LoadReplay(file, replay, error)) {
        std::fprintf(stderr, "brasshall-replay: %s\n", error.c_str());
        return 2;
    }
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    if (!saveDir.empty()) {
        if (!bh::Paths::PrepareSaveDir(saveDir, error)) {
            std::fprintf(stderr, "brasshall-replay: --save-dir: %s\n", error.c_str());
            return 2;
        }
        bh::Paths::OverrideSaveDir(saveDir);
    }
    // The input layer asks SDL for the pointer's capture and state; with no window it answers harmlessly.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) bh::Log::Warning("SDL: {}", SDL_GetError());
    const int rc = Play(replay, file);
    SDL_Quit();
    return rc;
}
