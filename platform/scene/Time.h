#pragma once
// The frame clock. Scaled time drives game waits, tweens and the day clock; unscaled time keeps running while
// the time scale is 0 (pause and full-screen panels).

namespace bh {

struct TimeState {
    double time = 0.0;          ///< [scaled seconds] since the engine started
    double unscaledTime = 0.0;  ///< [real seconds] since the engine started
    float deltaTime = 0.f;      ///< [scaled seconds] of this frame = unscaledDeltaTime * timeScale
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;  ///< [>= 0]
    long frameCount = 0;    ///< frames stepped so far; the first frame is 1
};

class Time {
public:
    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static double time() { return state_.time; }
    static double unscaledTime() { return state_.unscaledTime; }
    static long frameCount() { return state_.frameCount; }
    static float timeScale() { return state_.timeScale; }
    /// Negative values are taken as 0.
    static void timeScale(float scale) { state_.timeScale = scale < 0.f ? 0.f : scale; }

    /// The engine advances the clock at the start of every frame.
    static void Advance(float unscaledDt);
    static void Reset() { state_ = TimeState{}; }
    static const TimeState& State() { return state_; }

private:
    static inline TimeState state_{};
};

}  // namespace bh
