#pragma once
// A timeline of `duration` seconds on an object (a cutscene, a machine's show). It runs on scaled game time,
// so pausing the game holds it.
//   Play     from the start when stopped, from where it was when paused; no effect while playing; refused
//            while the component is not active and enabled
//   Pause    holds the time; Play resumes
//   Stop     rewinds to 0
//   the end  at `duration` the timeline stops and keeps reading `duration` as its time
// `stopped` runs when a playing or paused timeline reaches its end or is stopped with Stop; it may call Play
// again to loop. Hiding the object (or disabling the component, or unloading the scene) stops and rewinds
// the timeline without it, so no game code runs while a scene is torn down.
// With `playOnAwake` the timeline plays from the start each time the object is shown. Switching it off
// right after AddComponent (before the first frame) cancels that first play.
#include <functional>

#include "platform/scene/Component.h"

namespace bh {

class PlayableDirector : public Component {
public:
    float duration = 1.f;  ///< [seconds]
    bool playOnAwake = true;
    std::function<void()> stopped;

    void Play();
    void Stop();
    void Pause();
    bool playing() const { return state_ == State::Playing; }
    bool paused() const { return state_ == State::Paused; }
    /// [seconds] into the timeline.
    float time() const { return time_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Finish();

    State state_ = State::Stopped;
    float time_ = 0.f;
    bool autoStarted_ = false;  // the play in progress is the one OnEnable began
};

}  // namespace bh
