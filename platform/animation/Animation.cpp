/*
 * Runs named clips as plain counters: starting one rewinds the clips and marks one as playing, and
 * Update adds the frame's delta to whatever is marked. Clips are searched by name in the order
 * they were added, and the first added is the automatic one. OnEnable tries that clip at once and
 * leaves a pending flag, so the first Update can try again for a clip that came later.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace bh {

// The result points into clips_, so it holds only until a clip is added.
Animation::Clip* Animation::Find(std::string_view name) {
    for (Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}
const Animation::Clip* Animation::Find(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::AddClip(std::string name, float duration, bool loop) {
    duration = std::max(duration, 0.f);
    if (Clip* c = Find(name)) {
        c->duration = duration;
        c->loop = loop;
        // A replaced clip keeps its place and goes on playing if it was; 2 s into a clip that is
        // now 1.5 s long, its time becomes 1.5.
        c->time = std::min(c->time, duration);
        return;
    }
    clips_.push_back(Clip{std::move(name), duration, loop, 0.f, false});
}

bool Animation::Play(std::string_view name) {
    Clip* clip = Find(name);
    if (!clip) {
        Log::Warning("{} has no animation clip {}", gameObject().name, name);
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("animation clip {} cannot play while {} is inactive", name, gameObject().name);
        return false;
    }
    // Without this, a clip played and then stopped by name before the first Update would bring the
    // automatic clip back.
    autoPending_ = false;
    for (Clip& c : clips_) {
        c.playing = false;
        c.time = 0.f;
    }
    clip->playing = true;
    return true;
}

void Animation::Stop(std::string_view name) {
    if (Clip* c = Find(name)) {
        c->playing = false;
        c->time = 0.f;
    }
}

void Animation::Stop() {
    autoPending_ = false;
    for (Clip& c : clips_) {
        c.playing = false;
        c.time = 0.f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const Clip* c = Find(name);
    return c && c->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.playing; });
}

float Animation::ClipTime(std::string_view name) const {
    const Clip* c = Find(name);
    return c ? c->time : 0.f;
}

float Animation::ClipDuration(std::string_view name) const {
    const Clip* c = Find(name);
    return c ? c->duration : 0.f;
}

void Animation::OnEnable() {
    autoPending_ = true;
    if (playAutomatically && !clips_.empty()) Play(clips_.front().name);
}

void Animation::Update() {
    if (autoPending_) {
        autoPending_ = false;
        if (playAutomatically && !clips_.empty() && !isPlaying()) Play(clips_.front().name);
    }
    const float dt = Time::deltaTime();
    for (Clip& c : clips_) {
        if (!c.playing) continue;
        c.time += dt;
        if (c.loop) {
            // A 1 s loop that reaches 1.25 s carries on from 0.25; a loop of no length stays at 0
            // and still counts as playing.
            c.time = c.duration > 0.f ? Repeat(c.time, c.duration) : 0.f;
        } else if (c.time >= c.duration) {
            c.time = c.duration;
            c.playing = false;
        }
    }
}

void Animation::OnDisable() { Stop(); }

}  // namespace bh
