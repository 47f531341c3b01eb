/*
 * Turns a clip's name into samples and keeps a list of playing voices. SynthesizeClip settles the
 * length, the name decides between Arpeggio and Effect, and the name's hash then picks pitch and
 * shape. The voice functions edit a list that the caller owns; MixVoices reads it, moves each
 * sounding voice's position on and drops the finished ones. No function here takes a lock, so a
 * caller that mixes on another thread has to serialise access to the list.
 */
#include "apps/desktop/AudioSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brass::desktop::audio {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPeak = 0.5f;            // effects leave headroom for overlaps
constexpr float kMusicPeak = 0.25f;      // music sits under the effects
constexpr float kAttackSeconds = 0.01f;  // long enough not to click
// SynthesizeClip rounds music to this length and Arpeggio cuts its notes by it, so both must share
// one value for a loop to end on a whole note.
constexpr float kNoteSeconds = 0.25f;

// Linear attack over `attack` samples, linear release over the last `release` samples.
float Envelope(std::size_t i, std::size_t n, std::size_t attack, std::size_t release) {
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    // i stays below n, so left is at least 1: the subtraction cannot wrap, and the last sample
    // still has a gain of 1/release.
    const std::size_t left = n - i;
    if (left < release) return static_cast<float>(left) / static_cast<float>(release);
    return 1.f;
}

void Effect(std::uint32_t h, std::vector<float>& out, int rate) {
    const std::size_t n = out.size();
    // A tenth of the clip, capped at kAttackSeconds: half a second at 44100 Hz is 22050 samples,
    // so 2205 is cut to about 441.
    const std::size_t attack = std::max<std::size_t>(1, std::min<std::size_t>(n / 10, rate * kAttackSeconds));
    const std::size_t release = std::max<std::size_t>(1, n * 3 / 10);
    const float f0 = 220.f + static_cast<float>((h >> 8) % 661u);  // 220..880 Hz
    const float f1 = f0 * (((h >> 20) & 1u) ? 2.f : 0.5f);
    std::uint32_t noise = h | 1u;
    float phase = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        float s = 0.f;
        switch (h % 3u) {
            case 0:  // tone
                s = std::sin(2.f * kPi * f0 * static_cast<float>(i) / static_cast<float>(rate));
                break;
            case 1:  // chirp: the pitch slides from f0 to f1
                // Summing one small step per sample keeps the wave continuous while the pitch
                // moves. Multiplying the current pitch by the elapsed time would overshoot f1.
                phase += 2.f * kPi * (f0 + (f1 - f0) * t) / static_cast<float>(rate);
                s = std::sin(phase);
                break;
            default:  // noise burst
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits, 0 to 2^24 - 1, fit a float exactly; dividing by 2^23 and taking
                // 1 away maps them to -1 up to just under 1.
                s = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
                break;
        }
        out[i] = kPeak * s * Envelope(i, n, attack, release);
    }
}

void Arpeggio(std::uint32_t h, std::vector<float>& out, int rate) {
    static constexpr float kSteps[] = {1.f, 1.259921f, 1.498307f, 2.f};  // root, third, fifth, octave
    // Picks one of twelve semitones: 0 gives 130.81 Hz, 11 about 246.9 Hz.
    const float root = 130.81f * std::pow(2.f, static_cast<float>(h % 12u) / 12.f);
    const std::size_t note = std::max<std::size_t>(1, static_cast<std::size_t>(rate * kNoteSeconds));
    const std::size_t attack = std::max<std::size_t>(1, note / 20);
    const std::size_t release = std::max<std::size_t>(1, note / 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t k = i / note;
        const std::size_t local = i % note;
        // The last note may be cut short when the buffer is not a multiple of note. Its release is
        // then fitted to the samples it has; k * note never exceeds i, so the subtraction cannot
        // wrap.
        const std::size_t len = std::min(note, out.size() - k * note);
        const float f = root * kSteps[k % 4];
        const float s = std::sin(2.f * kPi * f * static_cast<float>(local) / static_cast<float>(rate));
        out[i] = kMusicPeak * s * Envelope(local, len, std::min(attack, len), std::min(release, len));
    }
}

}  // namespace

std::uint32_t HashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

bool IsMusicName(std::string_view name) {
    // Has to stay in lower case, since only the name's letters are folded before the comparison.
    constexpr std::string_view kWord = "music";
    if (name.size() < kWord.size()) return false;
    for (std::size_t i = 0; i + kWord.size() <= name.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < kWord.size() && match; ++j)
            match = std::tolower(static_cast<unsigned char>(name[i + j])) == kWord[j];
        if (match) return true;
    }
    return false;
}

std::vector<float> SynthesizeClip(std::string_view name, float duration, int sampleRate) {
    // The negated test sends NaN to the default as well as zero and negative lengths.
    if (!(duration > 0.f)) duration = kDefaultClipSeconds;
    // Music of 0.6 s is 2.4 notes and becomes 2, or 0.5 s; 0.1 s rounds to no notes and is raised
    // to one.
    const bool music = IsMusicName(name);
    // Music is whole notes long so the loop lands on a note boundary.
    if (music) duration = std::max(1.f, std::round(duration / kNoteSeconds)) * kNoteSeconds;
    const auto n = static_cast<std::size_t>(std::lround(duration * static_cast<float>(sampleRate)));
    // A positive length can still round to no samples, so the clip keeps at least one.
    std::vector<float> out(std::max<std::size_t>(n, 1), 0.f);
    const std::uint32_t h = HashName(name);
    if (music)
        Arpeggio(h, out, sampleRate);
    else
        Effect(h, out, sampleRate);
    return out;
}

// The old main voice has to go before the new one is added, or the erase would match the newcomer
// too.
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

// The volume is worked out afresh from scale on each call, so repeated changes do not compound:
// with scale 0.5, setting 0.8 and then 0.4 gives 0.4 and then 0.2. Negative volumes count as 0.
void SetOwnerVolume(std::vector<Voice>& voices, std::uintptr_t owner, float volume) {
    for (Voice& v : voices)
        if (v.owner == owner) v.volume = std::max(volume, 0.f) * v.scale;
}

void MixVoices(std::vector<Voice>& voices, float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    for (Voice& v : voices) {
        // An empty looping clip would wrap to position 0 and read past its end, so it is skipped
        // here.
        if (!v.samples || v.samples->empty()) continue;
        const std::vector<float>& s = *v.samples;
        for (std::size_t f = 0; f < frames; ++f) {
            // The end is tested before the read, so a loop that stopped exactly at its end wraps
            // on the next call.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float x = s[v.position++] * v.volume;
            out[2 * f] += x;
            out[2 * f + 1] += x;
        }
    }
    // Clamping waits until the voices are summed: three at 0.5 reach 1.5 and are cut to 1, while
    // opposite signs may still cancel.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [](const Voice& v) {
                                    return !v.samples || (!v.loop && v.position >= v.samples->size());
                                }),
                 voices.end());
}

}  // namespace brass::desktop::audio
