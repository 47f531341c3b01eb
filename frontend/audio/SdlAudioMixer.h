#pragma once
// The desktop game's mixer: plays the audio sources' clips through an SDL audio device at 44.1 kHz stereo.
// Clips are synthesised from the game's sound library at first use. Sources with a spatial blend are placed
// around the listener: quieter with distance, panned to their side. With no sound card it falls back to
// SDL's dummy driver; when even that fails it stays silent and the game runs on.
// Every call is made on the main thread; the audio callback only mixes the voices it is given.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/audio/AudioSynth.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Math.h"
#include "platform/scene/Object.h"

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

    /// Where the player hears from (the camera's position and its right-hand direction). Call once a frame:
    /// it also follows the placed sources as they move. Until the first call every sound plays unplaced.
    void SetListener(bh::Vec3 position, bh::Vec3 right);
    /// The ear gains the voices of `source` play at now; none when it is not sounding here.
    std::optional<audio::StereoGain> GainOf(const bh::AudioSource& source) const;

    bool open() const { return device_ != 0; }
    /// The SDL driver in use ("alsa", "dummy", ...), or empty when silent.
    const std::string& driver() const { return driver_; }

private:
    static void Callback(void* self, Uint8* stream, int len);
    bool OpenDevice();
    audio::Samples ClipSamples(const bh::AudioClip& clip);
    void StartVoice(const bh::AudioSource& source, const bh::AudioClip& clip, float volume, bool loop,
                    bool main);
    audio::StereoGain Placement(const bh::AudioSource& source) const;

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::string driver_;
    bool ownsSubsystem_ = false;
    std::vector<audio::Voice> voices_;  // shared with the callback: touched only under the device lock
    std::vector<float> scratch_;        // the callback's float buffer
    std::unordered_map<std::string, audio::Samples> clips_;  // main thread only
    // The listener and the placed sources that have voices, followed each SetListener (main thread only).
    bool hasListener_ = false;
    bh::Vec3 listener_{0.f};
    bh::Vec3 listenerRight_{1.f, 0.f, 0.f};
    std::unordered_map<std::uintptr_t, bh::Ref<const bh::AudioSource>> placed_;
};

}  // namespace brass::desktop
