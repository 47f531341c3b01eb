/*
 * Checks the desktop's sound in two stages: turning a clip name and a length into samples, and
 * mixing a list of voices into an interleaved stereo buffer. Helpers build voices over constant
 * samples, so expected output is plain arithmetic: the sum of sample times volume, written to both
 * channels. The mixer changes the list it is given, advancing voices and dropping finished ones,
 * so the order of calls within a test matters. The last test covers how voices are grouped by
 * owner.
 */
#include "apps/desktop/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace brass::desktop::audio {
namespace {

// The parentheses make n copies of value. The data is const and shared, so copied voices can point
// at the same samples.
Samples Constant(std::size_t n, float value) { return std::make_shared<const std::vector<float>>(n, value); }

// Owner, main and scale keep their defaults here; tests that need them set them afterwards.
Voice VoiceOf(Samples s, float volume = 1.f, bool loop = false) {
    Voice v;
    v.samples = std::move(s);
    v.volume = volume;
    v.loop = loop;
    return v;
}

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

TEST(DesktopAudioSynth, ClipsAreDeterministicSizedAndEnveloped) {
    const std::vector<float> a = SynthesizeClip("coin_drop", 0.3f);
    EXPECT_EQ(a, SynthesizeClip("coin_drop", 0.3f));
    EXPECT_EQ(a.size(), static_cast<std::size_t>(std::lround(0.3f * kSampleRate)));
    EXPECT_NE(a, SynthesizeClip("door_bell", 0.3f));
    // No stated length: half a second.
    EXPECT_EQ(SynthesizeClip("click", 0.f).size(), static_cast<std::size_t>(kSampleRate / 2));
    // The envelope starts and ends at silence, and the clip is audible in between.
    for (const char* name : {"coin_drop", "door_bell", "click", "ticket_out", "alarm", "Ambient_Music"}) {
        const std::vector<float> s = SynthesizeClip(name, 0.5f);
        SCOPED_TRACE(name);
        // Stops the test here on a short clip, since front() and back() need a non-empty one.
        ASSERT_GT(s.size(), 2u);
        EXPECT_EQ(s.front(), 0.f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.f);
    }
}

TEST(DesktopAudioSynth, MusicIsWholeNotesThatLoopWithoutAClick) {
    EXPECT_TRUE(IsMusicName("Hall_MUSIC_loop"));
    EXPECT_FALSE(IsMusicName("musi"));
    // 0.6 s of music rounds to whole quarter-second notes: two of them.
    const std::vector<float> m = SynthesizeClip("hall_music", 0.6f);
    // 0.6 / 0.25 = 2.4, which rounds to 2 notes, or 0.5 s of samples.
    EXPECT_EQ(m.size(), static_cast<std::size_t>(kSampleRate / 2));
    EXPECT_LT(std::abs(m.back() - m.front()), 0.01f);
}

TEST(DesktopAudioMix, OneShotsSumAndClamp) {
    std::vector<Voice> voices{VoiceOf(Constant(4, 0.25f)), VoiceOf(Constant(4, 0.5f))};
    // Four frames of two channels. The 9s show that the mixer overwrites the buffer instead of
    // adding to it.
    std::vector<float> out(8, 9.f);
    MixVoices(voices, out.data(), 4);
    for (float x : out) EXPECT_FLOAT_EQ(x, 0.75f);

    // The negative voice comes last on purpose: clamping after each voice would give 1.0 - 0.2 =
    // 0.8, while clamping the full sum of 1.3 gives 1.
    std::vector<Voice> loud{VoiceOf(Constant(4, 0.8f)), VoiceOf(Constant(4, 0.7f)),
                            VoiceOf(Constant(4, -0.2f))};
    MixVoices(loud, out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.f);  // 1.3 clamps
    std::vector<Voice> low{VoiceOf(Constant(4, -0.9f)), VoiceOf(Constant(4, -0.9f))};
    MixVoices(low, out.data(), 2);
    EXPECT_FLOAT_EQ(out[1], -1.f);
}

TEST(DesktopAudioMix, MutedVoicesGiveSilenceAndEndedVoicesGo) {
    std::vector<Voice> voices{VoiceOf(Constant(3, 0.5f), 0.f)};
    std::vector<float> out(10, 9.f);
    MixVoices(voices, out.data(), 5);
    for (float x : out) EXPECT_EQ(x, 0.f);
    // A muted voice still runs out on time, and past its end writes nothing.
    EXPECT_TRUE(voices.empty());

    std::vector<Voice> half{VoiceOf(Constant(3, 0.5f), 0.5f)};
    MixVoices(half, out.data(), 5);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // Index 5 is the right channel of frame 2, the voice's last; index 6 starts frame 3, past its
    // end.
    EXPECT_FLOAT_EQ(out[5], 0.25f);
    EXPECT_EQ(out[6], 0.f);
    EXPECT_TRUE(half.empty());
}

TEST(DesktopAudioMix, LoopsWrapAcrossBuffers) {
    auto ramp = std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f});
    std::vector<Voice> voices{VoiceOf(ramp, 1.f, true)};
    std::vector<float> out(8);
    MixVoices(voices, out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[4], 0.3f);
    EXPECT_FLOAT_EQ(out[6], 0.1f);  // wrapped
    MixVoices(voices, out.data(), 4);
    // Four frames of a three-sample loop leave the position at 1, so the second buffer starts at
    // 0.2.
    const float want[] = {0.2f, 0.3f, 0.1f, 0.2f};
    for (int f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], want[f]) << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], want[f]) << f;
    }
    EXPECT_EQ(voices.size(), 1u);
}

TEST(DesktopAudioMix, SourcesOwnTheirVoices) {
    const Samples s = Constant(100, 0.5f);
    auto voice = [&](std::uintptr_t owner, bool main, float volume, float scale, bool loop) {
        Voice v = VoiceOf(s, volume, loop);
        v.owner = owner;
        v.main = main;
        v.scale = scale;
        return v;
    };
    std::vector<Voice> voices;
    AddVoice(voices, voice(1, true, 1.f, 1.f, true));
    AddVoice(voices, voice(1, false, 0.5f, 0.5f, false));
    AddVoice(voices, voice(1, false, 1.f, 1.f, false));
    AddVoice(voices, voice(2, true, 1.f, 1.f, true));
    // Play again on source 1 replaces its main voice only; its one-shots and source 2 play on.
    AddVoice(voices, voice(1, true, 0.8f, 1.f, false));
    // Five voices were added and one was replaced.
    ASSERT_EQ(voices.size(), 4u);
    EXPECT_EQ(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.main && v.owner == 1; }),
        1);
    // The new main voice does not loop and the old one did, so this tells which of them stayed.
    EXPECT_FALSE(std::find_if(voices.begin(), voices.end(), [](const Voice& v) {
                     return v.main && v.owner == 1;
                 })->loop);

    // Muting source 1 silences all of its voices; unmuting brings a one-shot back at its own share.
    SetOwnerVolume(voices, 1, 0.f);
    std::vector<float> out(2);
    // Mixing advances the voices, so it runs on a copy. Source 2 is stopped there because it would
    // still be heard.
    std::vector<Voice> copy = voices;
    StopOwner(copy, 2);
    MixVoices(copy, out.data(), 1);
    EXPECT_EQ(out[0], 0.f);
    SetOwnerVolume(voices, 1, 0.6f);
    for (const Voice& v : voices) {
        if (v.owner == 1) {
            EXPECT_FLOAT_EQ(v.volume, 0.6f * v.scale);
        }
    }
    // Only the one-shot with scale 0.5 lands on 0.3. The exact comparison holds because halving a
    // float loses no precision here.
    EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.volume == 0.3f; }),
              1);

    StopOwner(voices, 1);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].owner, 2u);
    // Source 2 keeps its full volume through both volume changes on source 1.
    EXPECT_FLOAT_EQ(voices[0].volume, 1.f);
}

}  // namespace
}  // namespace brass::desktop::audio
