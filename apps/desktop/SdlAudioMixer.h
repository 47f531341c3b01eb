#pragma once
// The desktop game's mixer: plays the audio sources' clips through an SDL audio device at 44.1 kHz stereo.
// Clips are synthesised from their names at first use. With no sound card it falls back to SDL's dummy
// driver; when even that fails it stays silent and the game runs on.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "apps/desktop/AudioSynth.h"
#include "platform/audio/AudioMixer.h"

namespace brass::desktop {

class SdlAudioMixer : public bh::AudioMixer {
public:
    /// Opens the device and installs the mixer as the current one.
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    void Play(const bh::AudioSource& source, const bh::AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(const bh::AudioSource& source, const bh::AudioClip& clip, float volume) override;
    void Stop(const bh::AudioSource& source) override;
    void SetVolume(const bh::AudioSource& source, float effectiveVolume) override;

    bool open() const { return device_ != 0; }
    /// The SDL driver in use ("alsa", "dummy", ...), or empty when silent.
    const std::string& driver() const { return driver_; }

private:
    static void Callback(void* self, Uint8* stream, int len);
    bool OpenDevice();
    audio::Samples ClipSamples(const bh::AudioClip& clip);
    void StartVoice(const bh::AudioSource& source, const bh::AudioClip& clip, float volume, bool loop,
                    bool main);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::string driver_;
    bool ownsSubsystem_ = false;
    std::vector<audio::Voice> voices_;  // shared with the callback: touched only under the device lock
    std::vector<float> scratch_;        // the callback's float buffer
    std::unordered_map<std::string, audio::Samples> clips_;  // main thread only
};

}  // namespace brass::desktop
