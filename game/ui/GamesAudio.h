#pragma once
// A player for one looping game sound that is started and stopped by the interface.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace brass {

class GamesAudio : public bh::Component {
public:
    bh::AudioSource* _audioSource = nullptr;

    static inline GamesAudio* Instance = nullptr;

    /// Plays `clip` from the start on its own source, unmuted.
    void PlayGameSound(std::shared_ptr<bh::AudioClip> clip);
    /// Stops the sound and mutes the source.
    void StopGameSound();

    /// Becomes the instance unless a live one exists already.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace brass
