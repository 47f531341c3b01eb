/*
 * Synthesises the game's sounds as float samples from short recipes. A name is looked up in a
 * fixed table built on first use; an unknown name gets a recipe derived from its hash, so it gives
 * the same sound each time. RenderSound settles the length, has Generate write the raw samples,
 * blends the ends of held loops and scales the result to the recipe's peak. SoundClip only pairs a
 * name with a length, while RenderClip turns a name into samples. Noise is seeded from the name
 * too, and no generator state is kept between renders.
 */
#include "content/sound/Sounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "platform/base/Log.h"

namespace brass::content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Also the note length of an arpeggio recipe that gives none. Generate and RenderSound both fall
// back to it and have to agree, or a loop would end inside a note.
constexpr float kFallbackNoteSeconds = 0.25f;    // an unnamed music clip's notes
constexpr float kNoiseUnderToneCutoff = 2000.f;  // [Hz] the noise mixed under a tone: a soft hiss
constexpr float kLoopCrossfadeSeconds = 0.05f;   // a held loop's tail fades into its head over this long

using Notes = std::array<float, 16>;
// Negative so that it cannot be taken for a key; Keys turns it into 0 Hz, which NoteSample plays
// as silence.
constexpr int kRest = -1;

/// Equal-tempered pitches by key number (69 is A4, 440 Hz); kRest is a rest.
Notes Keys(std::initializer_list<int> keys) {
    // Slots beyond the given keys stay 0, the same value as a rest, and keys past the sixteenth
    // are dropped. Twelve keys double the pitch: 57 gives 220 Hz, 69 gives 440 and 93 gives 1760.
    Notes out{};
    std::size_t i = 0;
    for (const int k : keys) {
        if (i == out.size()) break;
        out[i++] = k == kRest ? 0.f : 440.f * std::pow(2.f, static_cast<float>(k - 69) / 12.f);
    }
    return out;
}

Notes Hz(std::initializer_list<float> hz) {
    Notes out{};
    std::size_t i = 0;
    for (const float f : hz) {
        if (i == out.size()) break;
        out[i++] = f;
    }
    return out;
}

std::vector<SoundRecipe> BuildLibrary() {
    using S = SoundShape;
    using W = Wave;
    // Designated initialisers have to follow the member order of SoundRecipe, and fields left out
    // keep its defaults. Names should be unique, since FindSound returns the first match. A peak
    // is the loudest final sample and not a gain, because RenderSound normalises. An arpeggio
    // loops evenly when its duration is a whole number of passes: the first radio loop has 8 s /
    // 0.25 s = 32 notes, its 16 keys played twice.
    std::vector<SoundRecipe> lib{
        // The sound desk's effects.
        {.name = "cardSuccess",
         .duration = 0.35f,
         .wave = W::Sine,
         .notes = Keys({88, 93}),
         .attack = 0.004f,
         .release = 0.06f,
         .decay = 0.12f},
        {.name = "checkout",
         .duration = 0.55f,
         .wave = W::Triangle,
         .notes = Keys({84, 88, 91, 96}),
         .attack = 0.004f,
         .release = 0.05f,
         .decay = 0.1f},
        {.name = "cashTap",
         .duration = 0.08f,
         .wave = W::Sine,
         .notes = Keys({96}),
         .attack = 0.002f,
         .release = 0.03f,
         .decay = 0.025f,
         .peak = 0.4f},
        {.name = "typing",
         .duration = 0.12f,
         .shape = S::Noise,
         .notes = Hz({5000.f, 1500.f}),
         .attack = 0.002f,
         .release = 0.08f,
         .peak = 0.35f},
        {.name = "error",
         .duration = 0.45f,
         .wave = W::Saw,
         .notes = Keys({43, 42}),
         .attack = 0.01f,
         .release = 0.04f,
         .noise = 0.1f},
        {.name = "placeItem",
         .duration = 0.18f,
         .wave = W::Triangle,
         .notes = Keys({55, 60}),
         .attack = 0.003f,
         .release = 0.04f,
         .decay = 0.06f,
         .noise = 0.3f},
        {.name = "scanItem",
         .duration = 0.15f,
         .wave = W::Square,
         .notes = Keys({93}),
         .attack = 0.003f,
         .release = 0.02f,
         .peak = 0.35f},
        {.name = "points",
         .duration = 0.45f,
         .wave = W::Sine,
         .notes = Keys({79, 84, 88}),
         .attack = 0.004f,
         .release = 0.05f,
         .decay = 0.15f},
        {.name = "levelUp",
         .duration = 0.9f,
         .wave = W::Triangle,
         .notes = Keys({72, 76, 79, 84, 88}),
         .attack = 0.006f,
         .release = 0.06f,
         .decay = 0.3f},
        {.name = "buttonTap",
         .duration = 0.06f,
         .wave = W::Sine,
         .notes = Keys({81}),
         .attack = 0.002f,
         .release = 0.02f,
         .decay = 0.02f,
         .peak = 0.35f},
        {.name = "BoxThrow",
         .duration = 0.4f,
         .shape = S::Chirp,
         .wave = W::Triangle,
         .notes = Hz({320.f, 80.f}),
         .attack = 0.01f,
         .release = 0.15f,
         .noise = 0.5f},
        {.name = "swish",
         .duration = 0.35f,
         .shape = S::Noise,
         .notes = Hz({600.f, 6000.f}),
         .attack = 0.12f,
         .release = 0.2f,
         .peak = 0.3f},
        {.name = "happy",
         .duration = 0.5f,
         .wave = W::Sine,
         .notes = Keys({76, 79, 84}),
         .attack = 0.005f,
         .release = 0.05f,
         .decay = 0.2f},

        // A customer's reactions: a rising hum, a falling grumble.
        {.name = kCustomerHappySound,
         .duration = 0.8f,
         .shape = S::Chirp,
         .wave = W::Triangle,
         .notes = Hz({300.f, 520.f}),
         .attack = 0.05f,
         .release = 0.3f,
         .peak = 0.4f},
        {.name = kCustomerAngrySound,
         .duration = 0.8f,
         .shape = S::Chirp,
         .wave = W::Saw,
         .notes = Hz({240.f, 140.f}),
         .attack = 0.03f,
         .release = 0.3f,
         .noise = 0.15f,
         .peak = 0.4f},

        // Stations, looping while a customer plays.
        {.name = "station/ArcadeMachine",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Square,
         .notes = Keys({72, 76, 79, 84, 79, 76, kRest, 67}),
         .noteSeconds = 0.125f,
         .attack = 0.003f,
         .release = 0.03f,
         .peak = 0.25f},
        {.name = "station/MotoGp",
         .duration = 4.f,
         .loop = true,
         .shape = S::Drone,
         .wave = W::Saw,
         .notes = Hz({55.f, 110.f, 166.f}),
         .noise = 0.25f,
         .peak = 0.3f},
        {.name = "station/WhatAMole",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Triangle,
         .notes = Keys({60, kRest, 67, kRest, kRest, 64, kRest, 72}),
         .noteSeconds = 0.25f,
         .attack = 0.003f,
         .release = 0.05f,
         .decay = 0.06f,
         .peak = 0.3f},
        {.name = "station/ArcadeShooter",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Square,
         .notes = Keys({88, 84, 79, kRest, 88, 84, kRest, kRest}),
         .noteSeconds = 0.125f,
         .attack = 0.002f,
         .release = 0.02f,
         .decay = 0.04f,
         .peak = 0.25f},
        {.name = "station/Pacman",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Square,
         .notes = Keys({71, 83, 78, 75, 83, 78, 75, kRest}),
         .noteSeconds = 0.125f,
         .attack = 0.003f,
         .release = 0.03f,
         .peak = 0.25f},
        {.name = "station/PunchingMachine",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Sine,
         .notes = Keys({31, kRest, kRest, kRest, 29, kRest, 31, kRest}),
         .noteSeconds = 0.25f,
         .attack = 0.003f,
         .release = 0.08f,
         .decay = 0.08f,
         .noise = 0.3f,
         .peak = 0.35f},
        {.name = "station/ClawMachine",
         .duration = 4.f,
         .loop = true,
         .shape = S::Drone,
         .wave = W::Triangle,
         .notes = Hz({220.f, 330.f, 440.f}),
         .peak = 0.2f},
        {.name = "station/ArcadeDancing",
         .duration = 4.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Saw,
         .notes = Keys({45, 57, 45, 57, 48, 60, 50, 62}),
         .noteSeconds = 0.125f,
         .attack = 0.003f,
         .release = 0.03f,
         .peak = 0.3f},
        {.name = "station/SwimingPool",
         .duration = 4.f,
         .loop = true,
         .shape = S::Noise,
         .notes = Hz({700.f, 700.f}),
         .peak = 0.25f},

        // The hall's murmur under everything.
        {.name = kAmbienceSound,
         .duration = 8.f,
         .loop = true,
         .shape = S::Drone,
         .wave = W::Sine,
         .notes = Hz({62.f, 93.f, 124.f}),
         .noise = 0.6f,
         .peak = 0.15f},

        // The tools at work: the spray's hiss and the wrench's ratchet, held while the player works.
        {.name = kSpraySound,
         .duration = 2.f,
         .loop = true,
         .shape = S::Drone,
         .wave = W::Sine,
         .notes = Hz({1800.f}),
         .noise = 0.9f,
         .peak = 0.2f},
        {.name = kRepairSound,
         .duration = 2.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Square,
         .notes = Keys({45, kRest, 47, kRest}),
         .noteSeconds = 0.125f,
         .attack = 0.002f,
         .release = 0.03f,
         .decay = 0.03f,
         .noise = 0.3f,
         .peak = 0.25f},

        // The radio: three loops and their holiday variants, under the effects.
        {.name = kRadioMusic[0],
         .duration = 8.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Square,
         .notes = Keys({60, 64, 67, 72, 67, 64, 62, 65, 69, 74, 69, 65, 59, 62, 67, 71}),
         .noteSeconds = 0.25f,
         .attack = 0.01f,
         .release = 0.08f,
         .peak = 0.22f},
        {.name = kRadioMusic[1],
         .duration = 9.6f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Triangle,
         .notes = Keys({57, 60, 64, 69, 53, 57, 60, 65, 55, 59, 62, 67, 52, 56, 59, 64}),
         .noteSeconds = 0.3f,
         .attack = 0.02f,
         .release = 0.12f,
         .peak = 0.22f},
        {.name = kRadioMusic[2],
         .duration = 6.4f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Saw,
         .notes = Keys({50, 62, 57, 62, 53, 65, 60, 65, 48, 60, 55, 60, 45, 57, 52, 57}),
         .noteSeconds = 0.2f,
         .attack = 0.005f,
         .release = 0.06f,
         .peak = 0.2f},
        {.name = kHolidayMusic[0],
         .duration = 8.f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Triangle,
         .notes = Keys({76, 76, 76, kRest, 76, 76, 76, kRest, 76, 79, 72, 74, 76, kRest, kRest, kRest}),
         .noteSeconds = 0.25f,
         .attack = 0.004f,
         .release = 0.06f,
         .decay = 0.2f,
         .peak = 0.22f},
        {.name = kHolidayMusic[1],
         .duration = 9.6f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Sine,
         .notes = Keys({79, 84, 84, 86, 84, 83, 81, 81, 81, 86, 86, 88, 86, 84, 83, 79}),
         .noteSeconds = 0.3f,
         .attack = 0.004f,
         .release = 0.08f,
         .decay = 0.25f,
         .peak = 0.22f},
        {.name = kHolidayMusic[2],
         .duration = 6.4f,
         .loop = true,
         .shape = S::Arpeggio,
         .wave = W::Triangle,
         .notes = Keys({84, 83, 81, 79, kRest, 77, 76, 74, 72, kRest, 79, 81, kRest, 81, 83, 84}),
         .noteSeconds = 0.2f,
         .attack = 0.004f,
         .release = 0.05f,
         .decay = 0.15f,
         .peak = 0.2f},
    };
    return lib;
}

/// One cycle of the wave at `phase` (in cycles). Every wave is 0 at phase 0, so a note starts silent.
float Oscillate(Wave wave, double phase) {
    const double x = kTwoPi * phase;
    switch (wave) {
        case Wave::Triangle: {
            // The fraction of the cycle decides the slope: up to 1 at the first quarter, down to
            // -1 at three quarters, then back to 0. Halfway, p = 0.5 gives 2 - 2 = 0.
            const double p = phase - std::floor(phase);
            return static_cast<float>(p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
        }
        case Wave::Square:  // the first three odd harmonics
            return static_cast<float>(0.9 *
                                      (std::sin(x) + std::sin(3.0 * x) / 3.0 + std::sin(5.0 * x) / 5.0));
        case Wave::Saw:  // the first four harmonics
            return static_cast<float>(0.6 * (std::sin(x) + std::sin(2.0 * x) / 2.0 + std::sin(3.0 * x) / 3.0 +
                                             std::sin(4.0 * x) / 4.0));
        case Wave::Sine:
        default:
            return static_cast<float>(std::sin(x));
    }
}

/// Linear rise over `attack` samples, linear fall to exactly 0 at the last of `len` samples.
float Envelope(std::size_t i, std::size_t len, float attackSeconds, float releaseSeconds, int rate) {
    if (len < 2) return 0.f;
    const auto toSamples = [rate](float s) { return static_cast<std::size_t>(std::max(0.f, s) * rate); };
    // The attack takes at most half the note and the release at most the rest, so the two never
    // overlap however short the note is. At least one sample each keeps the divisions below valid.
    // With 0.002 s and 0.03 s at 48000 Hz they are 96 and 1440 samples.
    const std::size_t attack = std::clamp<std::size_t>(toSamples(attackSeconds), 1, len / 2);
    const std::size_t release = std::clamp<std::size_t>(toSamples(releaseSeconds), 1, len - attack);
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    // Clamping i keeps the unsigned subtraction from wrapping for indexes past the end, which get
    // 0 like the last sample.
    const std::size_t left = len - 1 - std::min(i, len - 1);  // samples after this one
    if (left < release) return static_cast<float>(left) / static_cast<float>(release);
    return 1.f;
}

/// White noise from a seeded generator through a one-pole low-pass (cut-off 0: unfiltered).
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed | 1u) {}
    float Next(float cutoffHz, int rate) {
        // A linear congruential step that relies on unsigned overflow as modulo 2^32. The low bits
        // of such a generator repeat quickly, so only the top 24 are used, mapped to -1 up to just
        // under 1.
        state_ = state_ * 1664525u + 1013904223u;
        const float white = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
        if (!(cutoffHz > 0.f)) return white;
        // The share of the gap to the new value closed per sample: 2000 Hz at 48000 Hz gives 1 -
        // exp(-0.262), about 0.23. A higher cut-off brings it nearer 1, which is unfiltered noise.
        const float a = 1.f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / static_cast<float>(rate));
        low_ += a * (white - low_);
        return low_;
    }

private:
    std::uint32_t state_;
    float low_ = 0.f;
};

std::size_t NoteCount(const Notes& notes) {
    // Ends at the last non-zero slot, so rests between pitches count as notes and zeros after the
    // final pitch do not: 60, 0, 67, 0 counts 3. No pitch at all gives 0, which Generate raises to
    // 1 before dividing.
    std::size_t count = 0;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i] != 0.f) count = i + 1;
    return count;
}

/// A note of `len` samples at `hz`, sample `local` of it, enveloped and faded.
float NoteSample(const SoundRecipe& r, float hz, std::size_t local, std::size_t len, NoiseSource& noise,
                 int rate) {
    const float n = noise.Next(kNoiseUnderToneCutoff, rate);  // drawn for rests too, so notes stay apart
    if (hz <= 0.f) return 0.f;
    const double t = static_cast<double>(local) / rate;
    float s = (1.f - r.noise) * Oscillate(r.wave, hz * t) + r.noise * n;
    // Decay is a time constant and not a length: after r.decay seconds the note is at about 37
    // percent, after twice that at 14.
    if (r.decay > 0.f) s *= static_cast<float>(std::exp(-t / r.decay));
    return s * Envelope(local, len, r.attack, r.release, rate);
}

/// The raw samples of `r`: `total` of them, the sound's own length being `n` (a held loop continues past it
/// so its tail can fade into its head).
std::vector<float> Generate(const SoundRecipe& r, std::size_t n, std::size_t total, int rate) {
    std::vector<float> out(total, 0.f);
    NoiseSource noise(HashName(r.name));
    const std::size_t count = std::max<std::size_t>(NoteCount(r.notes), 1);
    // At least one sample, as the result is used as a divisor. RenderSound rounds the arpeggio's
    // note the same way, and the two have to match for a loop to end on a note boundary.
    const auto samples = [rate](float s) { return std::max<std::size_t>(1, std::lround(s * rate)); };
    // One-shots of the held shapes get one envelope over the whole sound; loops are held throughout.
    const auto whole = [&](std::size_t i) {
        return r.loop ? 1.f : Envelope(i, n, r.attack, r.release, rate);
    };
    switch (r.shape) {
        case SoundShape::Notes: {
            // Without a note length the notes share the sound evenly: 0.35 s at 44100 Hz is 15435
            // samples, so the first of two notes gets 7717 and the last takes the remaining 7718.
            const std::size_t seg =
                r.noteSeconds > 0.f ? samples(r.noteSeconds) : std::max<std::size_t>(1, n / count);
            for (std::size_t i = 0; i < total; ++i) {
                const std::size_t k = std::min(i / seg, count - 1);
                // Cannot wrap below zero: k * seg is at most i, and total equals n for this shape
                // because RenderSound adds no crossfade tail to it.
                const std::size_t len = k == count - 1 ? n - k * seg : seg;  // the last note holds to the end
                out[i] = NoteSample(r, r.notes[k], i - k * seg, len, noise, rate);
            }
            break;
        }
        case SoundShape::Arpeggio: {
            // The pattern starts again after count notes for as long as the sound lasts: 4 s of
            // 0.125 s notes is 32 notes, four passes over eight.
            const std::size_t seg = samples(r.noteSeconds > 0.f ? r.noteSeconds : kFallbackNoteSeconds);
            for (std::size_t i = 0; i < total; ++i)
                out[i] = NoteSample(r, r.notes[(i / seg) % count], i % seg, seg, noise, rate);
            break;
        }
        case SoundShape::Chirp: {
            const float f0 = r.notes[0], f1 = r.notes[1] > 0.f ? r.notes[1] : r.notes[0];
            double phase = 0.0;
            for (std::size_t i = 0; i < total; ++i) {
                // Stays at 1 in the crossfade tail, where i runs past n. Halfway from 320 to 80 Hz
                // the glide is at 160 Hz, the even musical middle, where a straight line would
                // give 200.
                const float t = std::min(1.f, static_cast<float>(i) / static_cast<float>(n));
                // Pitch glides evenly in musical steps when both ends are pitches.
                const float hz = f0 > 0.f && f1 > 0.f ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t;
                const float tone = Oscillate(r.wave, phase);
                // Phase is summed sample by sample, as a moving hz times the time would jump in
                // phase. Dropping whole cycles keeps the number small and does not change the
                // wave.
                phase += static_cast<double>(hz) / rate;
                phase -= std::floor(phase);
                out[i] =
                    ((1.f - r.noise) * tone + r.noise * noise.Next(kNoiseUnderToneCutoff, rate)) * whole(i);
            }
            break;
        }
        case SoundShape::Noise: {
            // For noise the two slots are filter cut-offs, moved in a straight line: 5000 to 1500
            // passes 3250 halfway. With both at 0 the noise is unfiltered.
            const float c0 = r.notes[0], c1 = r.notes[1] > 0.f ? r.notes[1] : r.notes[0];
            for (std::size_t i = 0; i < total; ++i) {
                const float t = std::min(1.f, static_cast<float>(i) / static_cast<float>(n));
                out[i] = noise.Next(c0 + (c1 - c0) * t, rate) * whole(i);
            }
            break;
        }
        case SoundShape::Drone: {
            // Each pitch is nudged to whole cycles over the clip, and the swell makes two, so a loop's end
            // meets its start in phase.
            const double seconds = static_cast<double>(n) / rate;
            std::vector<double> pitches;
            // At 55 Hz over 3.01 s, 165.55 cycles become 166 and the pitch 55.15 Hz. The lower
            // bound of one cycle keeps a very low pitch in a short clip from rounding to silence.
            for (std::size_t k = 0; k < count; ++k)
                if (r.notes[k] > 0.f)
                    pitches.push_back(std::max(1.0, std::round(r.notes[k] * seconds)) / seconds);
            for (std::size_t i = 0; i < total; ++i) {
                const double t = static_cast<double>(i) / rate;
                float tone = 0.f;
                for (const double hz : pitches) tone += Oscillate(r.wave, hz * t);
                if (!pitches.empty()) tone /= static_cast<float>(pitches.size());
                const float swell = 0.85f + 0.15f * static_cast<float>(std::sin(kTwoPi * 2.0 * t / seconds));
                out[i] = ((1.f - r.noise) * tone + r.noise * noise.Next(kNoiseUnderToneCutoff, rate)) *
                         swell * whole(i);
            }
            break;
        }
    }
    return out;
}

SoundRecipe FallbackRecipe(std::string_view name, float duration) {
    const std::uint32_t h = HashName(name);
    SoundRecipe r;
    r.name = name;
    r.duration = duration > 0.f ? duration : kDefaultClipSeconds;
    if (IsMusicName(name)) {
        // Root, third, fifth, octave from a root picked among the twelve notes above C3.
        const float root = 130.81f * std::pow(2.f, static_cast<float>(h % 12u) / 12.f);
        r.loop = true;
        r.shape = SoundShape::Arpeggio;
        // The factors are 4, 7 and 12 equal-tempered semitones, a major chord closed by the
        // octave. A hash remainder of 9 gives a root of about 220 Hz.
        r.notes = Hz({root, root * 1.259921f, root * 1.498307f, root * 2.f});
        r.noteSeconds = kFallbackNoteSeconds;
        r.attack = kFallbackNoteSeconds / 20.f;
        r.release = kFallbackNoteSeconds / 3.f;
        r.peak = 0.25f;
        return r;
    }
    const float f0 = 220.f + static_cast<float>((h >> 8) % 661u);  // 220..880 Hz
    const float f1 = f0 * (((h >> 20) & 1u) ? 2.f : 0.5f);
    r.shape = h % 3u == 0 ? SoundShape::Notes : h % 3u == 1 ? SoundShape::Chirp : SoundShape::Noise;
    // Zero slots mean unfiltered noise. For the Notes shape the next line clears the second pitch,
    // leaving one note over the whole length.
    r.notes = r.shape == SoundShape::Noise ? Notes{} : Hz({f0, f1});
    if (r.shape == SoundShape::Notes) r.notes[1] = 0.f;
    r.attack = 0.01f;
    r.release = 0.3f * r.duration;
    return r;
}

}  // namespace

const std::vector<SoundRecipe>& SoundLibrary() {
    // Built on the first call, after which it does not change, so pointers from FindSound stay
    // good for the rest of the run.
    static const std::vector<SoundRecipe> library = BuildLibrary();
    return library;
}

const SoundRecipe* FindSound(std::string_view name) {
    for (const SoundRecipe& r : SoundLibrary())
        if (r.name == name) return &r;
    return nullptr;
}

std::string StationSoundName(MachineType type) { return "station/" + std::string(Name(type)); }

std::vector<float> RenderSound(const SoundRecipe& recipe, int sampleRate) {
    const int rate = std::max(sampleRate, 1);
    const float duration = recipe.duration > 0.f ? recipe.duration : kDefaultClipSeconds;
    std::size_t n = std::max<std::size_t>(1, std::lround(duration * static_cast<float>(rate)));
    if (recipe.shape == SoundShape::Arpeggio) {
        // Whole notes, so a loop lands on a note boundary.
        const float note = recipe.noteSeconds > 0.f ? recipe.noteSeconds : kFallbackNoteSeconds;
        const std::size_t seg = std::max<std::size_t>(1, std::lround(note * static_cast<float>(rate)));
        // The rounded note length sets the total: 4 s of 0.125 s notes at 44100 Hz gives 5513
        // samples a note and 32 notes, so n is 176416 and not 176400.
        n = std::max<std::size_t>(1, std::lround(duration / note)) * seg;
    }
    // Note shapes are silent at every note boundary; held loops fade their continuation into their head.
    const bool crossfade =
        recipe.loop && recipe.shape != SoundShape::Notes && recipe.shape != SoundShape::Arpeggio;
    // The fade lasts 0.05 s, or a quarter of a very short clip. When it comes to 0 the blend loop
    // does not run and its division is not reached.
    const std::size_t fade =
        crossfade ? std::min<std::size_t>(n / 4, static_cast<std::size_t>(kLoopCrossfadeSeconds * rate)) : 0;
    std::vector<float> out = Generate(recipe, n, n + fade, rate);
    // The head starts as the continuation of the tail, since out[0] becomes out[n], the sample
    // that follows out[n - 1]. By the end of the fade it is the original head again, so the seam
    // has no jump.
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        out[i] = w * out[i] + (1.f - w) * out[n + i];
    }
    out.resize(n);
    float loudest = 0.f;
    for (const float s : out) loudest = std::max(loudest, std::abs(s));
    // Silence is left alone, as there is nothing to divide by. Scaling comes after the blend, so
    // the finished samples are what reaches the peak: a loudest 0.8 with peak 0.4 is halved.
    if (loudest > 0.f) {
        const float gain = std::clamp(recipe.peak, 0.f, 1.f) / loudest;
        for (float& s : out) s *= gain;
    }
    return out;
}

std::vector<float> RenderClip(std::string_view name, float duration, int sampleRate) {
    if (const SoundRecipe* r = FindSound(name)) {
        if (!(duration > 0.f) || duration == r->duration) return RenderSound(*r, sampleRate);
        // A copy, as the library is shared and constant. A new length stretches evenly shared
        // notes, while an arpeggio keeps its tempo and plays more or fewer of them.
        SoundRecipe stretched = *r;
        stretched.duration = duration;
        return RenderSound(stretched, sampleRate);
    }
    return RenderSound(FallbackRecipe(name, duration), sampleRate);
}

std::shared_ptr<bh::AudioClip> SoundClip(std::string_view name) {
    // Only a name and a length are passed on here. An unknown name still gets a clip, with the
    // default length, and RenderClip makes it a recipe from its hash.
    const SoundRecipe* r = FindSound(name);
    if (!r) bh::Log::Warning("sound {} is not in the library; it gets a made-up sound", name);
    return bh::AudioClip::Make(std::string(name), r ? r->duration : kDefaultClipSeconds);
}

std::uint32_t HashName(std::string_view name) {
    // FNV-1a in 32 bits, wrapping by design. Noise seeds and made-up sounds both come from it, so
    // a change here alters how they sound.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

bool IsMusicName(std::string_view name) {
    constexpr std::string_view kWord = "music";
    // Finds the word anywhere in the name in either case, so "SfxMusic" counts. Adding on the left
    // side keeps names shorter than the word from wrapping the unsigned size.
    for (std::size_t i = 0; i + kWord.size() <= name.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < kWord.size() && match; ++j)
            match = std::tolower(static_cast<unsigned char>(name[i + j])) == kWord[j];
        if (match) return true;
    }
    return false;
}

}  // namespace brass::content
