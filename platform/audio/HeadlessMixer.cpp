/*
 * Records each call from audio sources in lists, with the source object's name and the unscaled
 * time, and plays nothing. When asked to install, the constructor remembers the mixer that was
 * current and the destructor puts it back.
 */
#include "platform/audio/HeadlessMixer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace bh {

HeadlessMixer::HeadlessMixer(bool install) {
    if (!install) return;
    previous_ = Current();
    SetCurrent(this);
}

HeadlessMixer::~HeadlessMixer() {
    // Skipped when another mixer has been installed since, so that one stays. The remembered mixer
    // must still exist here, so nested mixers have to be destroyed in reverse order.
    if (Current() == this) SetCurrent(previous_);
}

void HeadlessMixer::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, source.gameObject().name, volume, loop, false, Time::unscaledTime()});
}

void HeadlessMixer::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    // The false and true say that a one-shot does not loop and set it apart from a record written
    // by Play.
    played_.push_back({clip.name, source.gameObject().name, volume, false, true, Time::unscaledTime()});
}

void HeadlessMixer::Stop(const AudioSource& source) {
    stops_.push_back({source.gameObject().name, Time::unscaledTime()});
}

void HeadlessMixer::SetVolume(const AudioSource& source, float effectiveVolume) {
    volumes_.push_back({source.gameObject().name, effectiveVolume, Time::unscaledTime()});
}

// Counts main plays and one-shots alike, since the last Clear.
int HeadlessMixer::CountOf(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [clip](const Played& p) { return p.clip == clip; }));
}

int HeadlessMixer::StopCountOf(std::string_view sourceObject) const {
    return static_cast<int>(std::count_if(stops_.begin(), stops_.end(), [sourceObject](const Stopped& s) {
        return s.sourceObject == sourceObject;
    }));
}

void HeadlessMixer::Clear() {
    played_.clear();
    stops_.clear();
    volumes_.clear();
}

}  // namespace bh
