#pragma once
// The desktop mixer's sound making, free of SDL: voices are placed around the listener and mixed into
// interleaved stereo floats. The clips' samples come from the game's sound library (content/sound/Sounds.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"

namespace brass::desktop::audio {

constexpr int kSampleRate = 44100;
/// A 3D sound is at full volume this close to the listener...
constexpr float kFullVolumeDistance = 2.f;  ///< [m]
/// ...and fades out to nothing at this distance.
constexpr float kSilentDistance = 25.f;  ///< [m]
/// How far a 3D sound pans to its side: below 1, so the far ear still hears a little of it.
constexpr float kPanDepth = 0.8f;

/// A voice's gain in each ear.
struct StereoGain {
    float left = 1.f;
    float right = 1.f;
};

/// 1 up to kFullVolumeDistance, then easing (quadratically) down to 0 at kSilentDistance and beyond.
float DistanceGain(float distance);
/// How a sound at `source` reaches a listener at `listener` whose right-hand side is `listenerRight`:
/// attenuated with distance and panned by the side it is on (constant power, each ear at 1 straight ahead).
/// `spatialBlend` 0 gives {1, 1}; between 0 and 1 each ear blends linearly towards the placed gain.
StereoGain Spatialize(bh::Vec3 listener, bh::Vec3 listenerRight, bh::Vec3 source, float spatialBlend);

using Samples = std::shared_ptr<const std::vector<float>>;

struct Voice {
    Samples samples;
    std::size_t position = 0;  ///< next sample to play
    float volume = 1.f;        ///< effective: 0 for a muted source
    float scale = 1.f;         ///< a one-shot's share of its source's volume
    bool loop = false;
    std::uintptr_t owner = 0;  ///< the source that started it
    bool main = false;         ///< the source's main voice (not a one-shot)
    StereoGain gain;           ///< where the voice sits: 2D voices keep {1, 1}
};

/// Adds `v`; a main voice replaces its owner's main voice, one-shots pile up beside it.
void AddVoice(std::vector<Voice>& voices, Voice v);
/// Silences every voice of `owner`.
void StopOwner(std::vector<Voice>& voices, std::uintptr_t owner);
/// Sets the volume of every voice of `owner`: `volume` times each voice's scale.
void SetOwnerVolume(std::vector<Voice>& voices, std::uintptr_t owner, float volume);
/// Places every voice of `owner`; false when it has none.
bool SetOwnerGain(std::vector<Voice>& voices, std::uintptr_t owner, StereoGain gain);

/// Writes `frames` interleaved stereo frames into `out`: the sum of every voice times its volume and its gain
/// in that ear, clamped to [-1, 1]. Looping voices wrap; voices that reach their end are removed.
void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames);

}  // namespace brass::desktop::audio
