/*
 * Applies the stored volumes to three audio sources and keeps them in step with two sliders. Start
 * reads the preferences, sets the sources and attaches the slider actions, which then store and
 * apply each change. The ambience has no setting of its own: its volume is derived from the
 * music's. Other code plays effects through the static PlayEffect.
 */
#include "game/ui/SfxManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {

/// A volume from the save: within [0, 1]; a value that is not a number is damage, logged and stored as `def`.
float StoredVolume(const char* key, float def) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // The widest finite bounds let out-of-range numbers reach the clamp instead of being replaced
    // by the default: 1.7 reads as 1, -0.2 as 0.
    return std::clamp(bh::StoredFloat(key, def, -kMax, kMax), 0.f, 1.f);
}

}  // namespace

void SfxManager::Awake() { instance = this; }

void SfxManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SfxManager::Start() {
    const float music = MusicVolume();
    const float sound = SoundVolume();
    if (GymMusicSource) GymMusicSource->SetVolume(music);
    // A silenced radio keeps the ambience silent across a restart too.
    if (AmbienceSource) AmbienceSource->SetVolume(AmbienceVolume(music));
    if (audioSource) audioSource->SetVolume(sound);
    // The sliders show the stored values without acting on them again.
    if (MusicSlider) {
        MusicSlider->SetValueWithoutNotify(music);
        MusicSlider->RemoveAllListeners();
        MusicSlider->AddListener([this](float v) { SetMusicVolume(v); });
    }
    if (SoundSlider) {
        SoundSlider->SetValueWithoutNotify(sound);
        SoundSlider->RemoveAllListeners();
        SoundSlider->AddListener([this](float v) { SetSoundVolume(v); });
    }
    // An ambience that is already playing is left alone, not restarted.
    if (AmbienceSource && AmbienceSource->clip && !AmbienceSource->isPlaying()) {
        AmbienceSource->loop = true;
        AmbienceSource->Play();
    }
}

void SfxManager::Play(const Clip& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void SfxManager::PlayEffect(Clip SfxManager::*effect) {
    // The member pointer is resolved on the live instance, so callers name an effect without
    // holding a clip.
    if (instance) instance->Play(instance->*effect);
}

float SfxManager::MusicVolume() { return StoredVolume(kMusicVolumeKey, kDefaultMusicVolume); }
float SfxManager::SoundVolume() { return StoredVolume(kSoundVolumeKey, kDefaultSoundVolume); }

float SfxManager::AmbienceVolume(float music) {
    // Music at 0.4 gives 0.6, and 0.9 is capped at 1; exactly 0 skips the lift, or the ambience
    // would still play at 0.2.
    return music <= 0.f ? 0.f : std::min(1.f, music + kAmbienceLift);
}

void SfxManager::SetMusicVolume(float value) {
    // Tested before clamping because a NaN passes through clamp unchanged and would be stored.
    const float v = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : kDefaultMusicVolume;
    bh::Prefs::SetFloat(kMusicVolumeKey, v);
    if (GymMusicSource) GymMusicSource->SetVolume(v);
    if (AmbienceSource) AmbienceSource->SetVolume(AmbienceVolume(v));
}

void SfxManager::SetSoundVolume(float value) {
    const float v = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : kDefaultSoundVolume;
    bh::Prefs::SetFloat(kSoundVolumeKey, v);
    if (audioSource) audioSource->SetVolume(v);
}

}  // namespace brass
