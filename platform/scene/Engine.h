#pragma once
// The frame loop. Engine::Step runs one frame in this order, and only here:
//   1. scene loads asked for during the last frame complete
//   2. input             (the app's hook)
//   3. physics           (hook; trigger enter/leave events are delivered here)
//   4. navigation        (hook)
//   5. Start of components that have not started
//   6. Update
//   7. routines whose wait is over resume, then due delayed calls run
//   8. tweens            (hook)
//   9. LateUpdate
//  10. deferred destruction
//  11. save-store flush  (hook)
//  12. render            (hook; desktop only)
// Headless runs step a fixed dt (1/60 s by default) so a seed and a script give the same run every time.
#include <array>
#include <functional>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace bh {

enum class FramePhase { Input, Physics, Navigation, Tweens, StoreFlush, Render, Count };

class Engine {
public:
    static constexpr float kFixedDt = 1.f / 60.f;  ///< [seconds] the headless frame

    /// Becomes the current engine; the clock starts at 0 with a time scale of 1.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the game runs on (there is one at a time), or null.
    static Engine* Current();

    /// One frame of `unscaledDt` real seconds.
    void Step(float unscaledDt = kFixedDt);
    void StepFrames(int frames, float unscaledDt = kFixedDt);
    /// Steps fixed frames until `seconds` of real time have passed.
    void StepSeconds(float seconds, float unscaledDt = kFixedDt);

    /// Installs the system that runs at `phase` (input, physics, navigation, tweens, store flush, render).
    /// The hook gets the frame's unscaled dt.
    void SetPhase(FramePhase phase, std::function<void(float)> hook);
    /// Runs at quit and on scene change before the old scene goes (the store saves here).
    std::function<void()> onQuit;

    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    /// The scene that new objects go to: the active scene, else the one for kept objects.
    Scene& scene();

    /// Unloads everything (OnDisable, OnDestroy) and runs onQuit.
    void Shutdown();

private:
    void RunPhase(FramePhase p, float dt) {
        if (auto& h = phases_[static_cast<std::size_t>(p)]) h(dt);
    }

    RoutineScheduler routines_;  // outlives every scene, so OnDestroy may still stop routines
    std::array<std::function<void(float)>, static_cast<std::size_t>(FramePhase::Count)> phases_{};
    SceneManager scenes_;
    Engine* previous_ = nullptr;
    bool shutDown_ = false;
};

// Conveniences the game uses, on the current engine's scenes.
GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0.f);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace bh
