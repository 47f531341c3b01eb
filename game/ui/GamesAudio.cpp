/*
 * Swaps clips on one assigned audio source, pairing play with unmute and stop with mute; the first
 * live component holds the shared pointer until it is destroyed.
 */
#include "game/ui/GamesAudio.h"

namespace brass {

void GamesAudio::Awake() {
    if (!Instance) Instance = this;
}

void GamesAudio::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamesAudio::PlayGameSound(std::shared_ptr<bh::AudioClip> clip) {
    if (!_audioSource) return;
    _audioSource->clip = std::move(clip);
    _audioSource->Play();
    _audioSource->SetMute(false);
}

void GamesAudio::StopGameSound() {
    if (!_audioSource) return;
    _audioSource->Stop();
    _audioSource->SetMute(true);
}

}  // namespace brass
