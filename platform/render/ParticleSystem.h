#pragma once
// A simple effect emitter, counted but not simulated. While playing it emits `emissionRate` particles per
// second of game (scaled) time; each lives `lifetime` seconds. The live count at a moment is the number
// emitted during the last `lifetime` seconds, capped at `maxParticles`:
//     playing since t0:            min(max, rate * min(now - t0, lifetime))
//     stopped at s after playing:  the particles emitted in (now - lifetime, s] remain and drain to 0
// Counts round down. Hiding the object stops it and clears its particles. Nothing plays until Play(), unless
// playOnAwake is set (then it plays from its first Start, and again each time it is shown).
#include <vector>

#include "platform/scene/Component.h"

namespace bh {

class ParticleSystem : public Component {
public:
    int maxParticles = 1000;
    float emissionRate = 10.f;  ///< [particles per second]
    float lifetime = 5.f;       ///< [seconds] of each particle
    bool playOnAwake = false;

    /// Starts emitting; does nothing while already playing.
    void Play();
    /// Stops emitting; the live particles drain over their lifetime.
    void Stop();
    /// Stops and removes every particle at once.
    void StopAndClear();
    /// Removes the live particles; a playing system keeps emitting from now.
    void Clear();
    /// Emitting (between Play and Stop).
    bool isPlaying() const { return !runs_.empty() && runs_.back().open; }
    /// Emitting or with particles still alive.
    bool IsAlive() const { return isPlaying() || particleCount() > 0; }
    int particleCount() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Run {
        double from;  // [game seconds]
        double to;    // end of emission, when closed
        bool open;
    };
    void Prune(double now);

    std::vector<Run> runs_;
    bool started_ = false;
};

}  // namespace bh
