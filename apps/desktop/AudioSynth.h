#pragma once
// The desktop mixer's sound making, free of SDL: clips are synthesised from their names (the same name always
// gives the same samples) and voices are mixed into interleaved stereo floats.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace brass::desktop::audio {

constexpr int kSampleRate = 44100;
/// A clip of no stated length sounds for this long.
constexpr float kDefaultClipSeconds = 0.5f;

/// FNV-1a of the name: picks the sound a clip gets.
std::uint32_t HashName(std::string_view name);
/// Names containing "music" (any case) get a looping arpeggio instead of an effect.
bool IsMusicName(std::string_view name);
/// Mono samples in [-1, 1] for the clip called `name`: `duration` seconds (kDefaultClipSeconds when <= 0).
/// Effects are a tone, a chirp or a noise burst under an attack-release envelope; music is an arpeggio of
/// whole notes, each enveloped, so the clip loops without a click.
std::vector<float> SynthesizeClip(std::string_view name, float duration, int sampleRate = kSampleRate);

using Samples = std::shared_ptr<const std::vector<float>>;

struct Voice {
    Samples samples;
    std::size_t position = 0;  ///< next sample to play
    float volume = 1.f;        ///< effective: 0 for a muted source
    float scale = 1.f;         ///< a one-shot's share of its source's volume
    bool loop = false;
    std::uintptr_t owner = 0;  ///< the source that started it
    bool main = false;         ///< the source's main voice (not a one-shot)
};

/// Adds `v`; a main voice replaces its owner's main voice, one-shots pile up beside it.
void AddVoice(std::vector<Voice>& voices, Voice v);
/// Silences every voice of `owner`.
void StopOwner(std::vector<Voice>& voices, std::uintptr_t owner);
/// Sets the volume of every voice of `owner`: `volume` times each voice's scale.
void SetOwnerVolume(std::vector<Voice>& voices, std::uintptr_t owner, float volume);

/// Writes `frames` interleaved stereo frames into `out`: the sum of every voice times its volume, clamped to
/// [-1, 1]. Looping voices wrap; voices that reach their end are removed.
void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames);

}  // namespace brass::desktop::audio
