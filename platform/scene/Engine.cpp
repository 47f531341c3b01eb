/*
 * Runs the frame loop and keeps track of the current engine. Step moves the clock, completes
 * pending scene loads, then takes the persistent scene and the active one through the same passes,
 * with the installed hooks and the routine scheduler in between. The free functions at the end
 * choose a scene and forward to it.
 */
#include "platform/scene/Engine.h"

namespace bh {
namespace {
Engine* g_current = nullptr;
}

// The earlier engine is remembered and put back by the destructor, so nested engines must end in
// reverse order of creation.
Engine::Engine() : previous_(g_current) {
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Runs while this engine is still current, so components destroyed here reach its scheduler.
    Shutdown();
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::SetPhase(FramePhase phase, std::function<void(float)> hook) {
    phases_[static_cast<std::size_t>(phase)] = std::move(hook);
}

Scene& Engine::scene() { return scenes_.activeScene() ? *scenes_.activeScene() : scenes_.persistentScene(); }

void Engine::Step(float unscaledDt) {
    Time::Advance(unscaledDt);
    // Must precede the read of activeScene(), or this frame would work on the scene being
    // replaced.
    scenes_.ApplyPending();
    Scene* active = scenes_.activeScene();
    Scene& kept = scenes_.persistentScene();

    RunPhase(FramePhase::Input, unscaledDt);
    RunPhase(FramePhase::Physics, unscaledDt);
    RunPhase(FramePhase::Navigation, unscaledDt);

    kept.RunStarts();
    if (active) active->RunStarts();

    kept.RunUpdates();
    if (active) active->RunUpdates();

    routines_.Step();

    RunPhase(FramePhase::Tweens, unscaledDt);

    // A scene load asked for during Update waits for the next frame, so `active` is still the scene of this
    // frame.
    kept.RunLateUpdates();
    if (active) active->RunLateUpdates();

    kept.ProcessDestroyed();
    if (active) active->ProcessDestroyed();

    RunPhase(FramePhase::StoreFlush, unscaledDt);
    RunPhase(FramePhase::Render, unscaledDt);
}

void Engine::StepFrames(int frames, float unscaledDt) {
    for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

void Engine::StepSeconds(float seconds, float unscaledDt) {
    // The small margin stops rounding from adding a frame. Frames are whole: 0.6 seconds in steps
    // of 0.25 takes three and ends at 0.75. The step must move the clock forward or the loop never
    // ends.
    const double end = Time::unscaledTime() + static_cast<double>(seconds) - 1e-9;
    while (Time::unscaledTime() < end) Step(unscaledDt);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set first, so a hook that calls Shutdown again returns at once.
    shutDown_ = true;
    scenes_.UnloadActive();
    scenes_.persistentScene().Clear();
    // Last, so what the OnDestroy hooks wrote is saved too.
    if (onQuit) onQuit();
}

GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    // A parent decides the scene; without one there must be a current engine.
    Scene& s = parent ? parent->gameObject().scene() : Engine::Current()->scene();
    return s.Instantiate(prefab, position, rotation, parent);
}

GameObject& CreateObject(std::string name, Transform* parent) {
    Scene& s = parent ? parent->gameObject().scene() : Engine::Current()->scene();
    return s.CreateObject(std::move(name), parent);
}

void Destroy(GameObject& object, float delaySeconds) { object.scene().Destroy(object, delaySeconds); }
void Destroy(Component& component) { component.gameObject().scene().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) {
    if (Engine* e = Engine::Current()) e->scenes().DontDestroyOnLoad(object);
}

}  // namespace bh
