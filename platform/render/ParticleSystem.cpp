#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Time.h"

namespace bh {

void ParticleSystem::Play() {
    if (isPlaying()) return;
    const double now = Time::time();
    Prune(now);
    runs_.push_back({now, now, true});
}

void ParticleSystem::Stop() {
    if (!isPlaying()) return;
    runs_.back().to = Time::time();
    runs_.back().open = false;
    Prune(Time::time());
}

void ParticleSystem::StopAndClear() { runs_.clear(); }

void ParticleSystem::Clear() {
    const bool playing = isPlaying();
    runs_.clear();
    if (playing) Play();
}

int ParticleSystem::particleCount() const {
    if (runs_.empty() || emissionRate <= 0.f || maxParticles <= 0) return 0;
    const double now = Time::time();
    const double oldest = now - static_cast<double>(std::max(lifetime, 0.f));
    double emitting = 0.0;  // seconds of emission whose particles are still alive
    for (const Run& r : runs_) {
        const double end = r.open ? now : std::min(r.to, now);
        emitting += std::max(0.0, end - std::max(r.from, oldest));
    }
    // A hair of slack so a sum of frame steps that lands a rounding error short still counts the last
    // particle.
    const double n = std::floor(emitting * static_cast<double>(emissionRate) + 1e-4);
    return static_cast<int>(std::min(n, static_cast<double>(maxParticles)));
}

void ParticleSystem::Prune(double now) {
    const double oldest = now - static_cast<double>(std::max(lifetime, 0.f));
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [oldest](const Run& r) { return !r.open && r.to <= oldest; }),
                runs_.end());
}

void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // The first showing plays from Start, so a system set up just after AddComponent still plays.
    if (started_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() { StopAndClear(); }

}  // namespace bh
