/*
 * Advances a timeline's clock while its state is Playing. State and time are settled before the
 * stopped handler is called, so the handler can start the timeline again.
 */
#include "platform/animation/PlayableDirector.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace bh {

void PlayableDirector::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("the timeline of {} cannot play while it is inactive", gameObject().name);
        return;
    }
    // Cleared even when already playing: an explicit Play takes over the automatic run, and Start
    // then no longer cancels it.
    autoStarted_ = false;
    if (state_ == State::Playing) return;
    if (state_ == State::Stopped) time_ = 0.f;
    state_ = State::Playing;
}

void PlayableDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlayableDirector::Stop() {
    autoStarted_ = false;
    const bool wasRunning = state_ != State::Stopped;
    state_ = State::Stopped;
    time_ = 0.f;
    if (wasRunning) Finish();
}

void PlayableDirector::Finish() {
    // A copy, so the handler may replace `stopped` while it runs.
    if (auto handler = stopped) handler();
}

void PlayableDirector::OnEnable() {
    if (!playOnAwake) return;
    Play();
    // Set after Play, which clears it. If Play was refused, the state check in Start makes the
    // flag harmless.
    autoStarted_ = true;
}

void PlayableDirector::Start() {
    // playOnAwake switched off between AddComponent and the first frame: that first play never happened.
    if (autoStarted_ && !playOnAwake && state_ == State::Playing) {
        state_ = State::Stopped;
        time_ = 0.f;
    }
    autoStarted_ = false;
}

void PlayableDirector::OnDisable() {
    autoStarted_ = false;
    state_ = State::Stopped;
    time_ = 0.f;
}

void PlayableDirector::Update() {
    if (state_ != State::Playing) return;
    time_ += Time::deltaTime();
    if (time_ < duration) return;
    // Cuts off the overshoot: 0.9 s plus a 0.2 s frame reads 1 for a duration of 1.
    time_ = duration < 0.f ? 0.f : duration;
    state_ = State::Stopped;
    Finish();
}

}  // namespace bh
