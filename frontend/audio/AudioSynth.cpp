/*
 * Places voices around a listener and sums them into interleaved stereo. Spatialize turns
 * positions into one gain per ear, the owner functions edit the voices that share an owner, and
 * MixVoices advances, sums and prunes the list. Nothing here takes a lock, so a caller that mixes
 * on another thread must keep the list to one thread at a time.
 */
#include "frontend/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace brass::desktop::audio {
namespace {

constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kSqrt2 = 1.4142135623730951f;

}  // namespace

float DistanceGain(float distance) {
    if (!(distance > kFullVolumeDistance)) return 1.f;  // also a NaN distance: better heard than lost
    if (distance >= kSilentDistance) return 0.f;
    // t runs from 0 to 1 between the two distances. At 13.5 m it is 11.5 / 23 = 0.5, which gives a
    // gain of 0.25.
    const float t = (distance - kFullVolumeDistance) / (kSilentDistance - kFullVolumeDistance);
    return (1.f - t) * (1.f - t);
}

StereoGain Spatialize(bh::Vec3 listener, bh::Vec3 listenerRight, bh::Vec3 source, float spatialBlend) {
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (blend <= 0.f) return {};
    const bh::Vec3 offset = source - listener;
    const float distance = glm::length(offset);
    const float rightLength = glm::length(listenerRight);
    // Right on top of the listener, or with no sense of right, a sound has no side.
    float pan = 0.f;
    if (distance > 1e-4f && rightLength > 1e-6f)
        pan = kPanDepth * std::clamp(glm::dot(offset, listenerRight) / (distance * rightLength), -1.f, 1.f);
    // Constant power across the field, scaled so straight ahead is 1 in each ear (as loud as a 2D sound).
    const float angle = (pan + 1.f) * 0.5f * kHalfPi;
    const float fade = DistanceGain(distance);
    // A sound straight to the right has pan 0.8 and an angle of 81 degrees: the left ear gets
    // about 0.22, and the right, about 1.4 before the cap, gets 1.
    const float left = fade * std::min(1.f, kSqrt2 * std::cos(angle));
    const float right = fade * std::min(1.f, kSqrt2 * std::sin(angle));
    return {1.f + (left - 1.f) * blend, 1.f + (right - 1.f) * blend};
}

void AddVoice(std::vector<Voice>& voices, Voice v) {
    if (v.main)
        voices.erase(std::remove_if(voices.begin(), voices.end(),
                                    [&](const Voice& o) { return o.main && o.owner == v.owner; }),
                     voices.end());
    voices.push_back(std::move(v));
}

void StopOwner(std::vector<Voice>& voices, std::uintptr_t owner) {
    voices.erase(
        std::remove_if(voices.begin(), voices.end(), [owner](const Voice& v) { return v.owner == owner; }),
        voices.end());
}

void SetOwnerVolume(std::vector<Voice>& voices, std::uintptr_t owner, float volume) {
    // The voice's scale survives each change: a one-shot of scale 0.5 plays at 0.4 when the source
    // goes to 0.8.
    for (Voice& v : voices)
        if (v.owner == owner) v.volume = std::max(volume, 0.f) * v.scale;
}

bool SetOwnerGain(std::vector<Voice>& voices, std::uintptr_t owner, StereoGain gain) {
    bool any = false;
    for (Voice& v : voices)
        if (v.owner == owner) {
            v.gain = gain;
            any = true;
        }
    return any;
}

void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    for (Voice& v : voices) {
        // An empty looping clip would otherwise wrap to position 0 and read a sample that is not
        // there.
        if (!v.samples || v.samples->empty()) continue;
        const std::vector<float>& s = *v.samples;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float x = s[v.position++] * v.volume;
            out[2 * f] += x * v.gain.left;
            out[2 * f + 1] += x * v.gain.right;
        }
    }
    // The clamp comes after the sum, so voices that cancel out are not cut one by one.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [](const Voice& v) {
                                    return !v.samples || (!v.loop && v.position >= v.samples->size());
                                }),
                 voices.end());
}

}  // namespace brass::desktop::audio
