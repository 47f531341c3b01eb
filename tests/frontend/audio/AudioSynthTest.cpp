/*
 * Checks the audio code in three layers: mixing voices into an interleaved stereo buffer, working
 * out each ear's gain from positions, and the SDL mixer that ties both to scene objects. The
 * mixing tests build voices by hand and pass them to MixVoices, which overwrites the buffer, moves
 * each voice on and drops those that have ended. Owner ids link voices to the source that started
 * them, so volume, gain and stopping apply per source. The last test needs an engine, a loaded
 * scene and an opened mixer before any source plays.
 */
#include "frontend/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/audio/SdlAudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace brass::desktop::audio {
namespace {

// Samples are mono, one float per frame, and shared as const, so several voices can play the same
// block while each keeps its own position.
Samples Constant(std::size_t n, float value) { return std::make_shared<const std::vector<float>>(n, value); }

// Leaves owner, main, scale and gain at their defaults; tests that need them set them on the
// result.
Voice VoiceOf(Samples s, float volume = 1.f, bool loop = false) {
    Voice v;
    v.samples = std::move(s);
    v.volume = volume;
    v.loop = loop;
    return v;
}

TEST(DesktopAudioMix, OneShotsSumAndClamp) {
    std::vector<Voice> voices{VoiceOf(Constant(4, 0.25f)), VoiceOf(Constant(4, 0.5f))};
    // Four frames of two channels make eight floats. The 9s would show up in the sums if MixVoices
    // added to the buffer instead of overwriting it.
    std::vector<float> out(8, 9.f);
    MixVoices(voices, out.data(), 4);
    for (float x : out) EXPECT_FLOAT_EQ(x, 0.75f);

    // The negative voice comes last on purpose: clamping after each voice would give 1 - 0.2 =
    // 0.8, while clamping the finished sum of 1.3 gives 1.
    std::vector<Voice> loud{VoiceOf(Constant(4, 0.8f)), VoiceOf(Constant(4, 0.7f)),
                            VoiceOf(Constant(4, -0.2f))};
    MixVoices(loud, out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.f);  // 1.3 clamps
    std::vector<Voice> low{VoiceOf(Constant(4, -0.9f)), VoiceOf(Constant(4, -0.9f))};
    MixVoices(low, out.data(), 2);
    EXPECT_FLOAT_EQ(out[1], -1.f);
}

TEST(DesktopAudioMix, MutedVoicesGiveSilenceAndEndedVoicesGo) {
    // Three samples against five frames, so the voice ends inside the buffer.
    std::vector<Voice> voices{VoiceOf(Constant(3, 0.5f), 0.f)};
    std::vector<float> out(10, 9.f);
    MixVoices(voices, out.data(), 5);
    for (float x : out) EXPECT_EQ(x, 0.f);
    // A muted voice still runs out on time, and past its end writes nothing.
    EXPECT_TRUE(voices.empty());

    std::vector<Voice> half{VoiceOf(Constant(3, 0.5f), 0.5f)};
    MixVoices(half, out.data(), 5);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // Index 5 is the right channel of frame 2, the last sample; index 6 opens frame 3, past the
    // end, and must be silent.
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
    // The first call used four frames of a three-sample loop, so the position carried over is
    // index 1 and this buffer starts at 0.2.
    MixVoices(voices, out.data(), 4);
    const float want[] = {0.2f, 0.3f, 0.1f, 0.2f};
    for (int f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], want[f]) << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], want[f]) << f;
    }
    EXPECT_EQ(voices.size(), 1u);
}

TEST(DesktopAudioMix, SourcesOwnTheirVoices) {
    const Samples s = Constant(100, 0.5f);
    // The volume passed in already includes the scale: the first one-shot has 0.5 because its
    // source plays at 1 and its own share is 0.5.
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
    // Five adds leave four voices, since the last one took the place of source 1's looping main
    // voice.
    ASSERT_EQ(voices.size(), 4u);
    EXPECT_EQ(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.main && v.owner == 1; }),
        1);
    EXPECT_FALSE(std::find_if(voices.begin(), voices.end(), [](const Voice& v) {
                     return v.main && v.owner == 1;
                 })->loop);

    // Muting source 1 silences all of its voices; unmuting brings a one-shot back at its own share.
    SetOwnerVolume(voices, 1, 0.f);
    std::vector<float> out(2);
    // Works on a copy because source 2 must be removed to hear source 1 alone, yet is still needed
    // in the original below.
    std::vector<Voice> copy = voices;
    StopOwner(copy, 2);
    MixVoices(copy, out.data(), 1);
    EXPECT_EQ(out[0], 0.f);
    SetOwnerVolume(voices, 1, 0.6f);
    for (const Voice& v : voices) {
        if (v.owner == 1) {
            // The share has to be kept apart from the volume: after a mute the volume is 0 and the
            // old ratio could not be recovered from it.
            EXPECT_FLOAT_EQ(v.volume, 0.6f * v.scale);
        }
    }
    // Only the one-shot with share 0.5 lands on 0.3. The exact comparison holds because halving a
    // float loses no precision.
    EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.volume == 0.3f; }),
              1);

    StopOwner(voices, 1);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].owner, 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 1.f);
}

TEST(DesktopAudioPlace, FadesWithDistanceAndPansToTheSide) {
    // Listener at the origin with +X on its right; sources all fully placed unless the case says otherwise.
    constexpr float kSide = 0.2212f;  // the far ear of a sound hard to one side: sqrt(2) cos(0.45 pi)
    // A blend of 0 ignores position and 1 applies it fully; left and rightEar are the expected
    // gains.
    struct Case {
        const char* what;
        bh::Vec3 source;
        float blend;
        bh::Vec3 right;
        float left, rightEar;
    };
    const bh::Vec3 x{1.f, 0.f, 0.f};
    // The expected values follow a squared fade from full volume at distance 2 to silence at 25.
    // At 13.5 that is (11.5 / 23)² = 0.25, at 5 it is (20 / 23)² = 0.7561 and at 4 it is (21 /
    // 23)² = 0.8336. A blend of 0.5 at the silent distance averages 1 and 0.
    const Case cases[] = {
        {"ahead, close", {0.f, 0.f, 1.f}, 1.f, x, 1.f, 1.f},
        {"on the listener", {0.f, 0.f, 0.f}, 1.f, x, 1.f, 1.f},
        {"to the right at the full-volume edge", {2.f, 0.f, 0.f}, 1.f, x, kSide, 1.f},
        {"to the left at the full-volume edge", {-2.f, 0.f, 0.f}, 1.f, x, 1.f, kSide},
        {"ahead, half way out", {0.f, 0.f, 13.5f}, 1.f, x, 0.25f, 0.25f},
        {"ahead, at the silent distance", {0.f, 0.f, 25.f}, 1.f, x, 0.f, 0.f},
        {"behind, beyond the silent distance", {0.f, 3.f, -40.f}, 1.f, x, 0.f, 0.f},
        {"a 2D sound far to the right", {20.f, 0.f, 0.f}, 0.f, x, 1.f, 1.f},
        {"half placed, silent distance", {0.f, 0.f, 25.f}, 0.5f, x, 0.5f, 0.5f},
        {"the listener turned: its right is -Z",
         {0.f, 0.f, -5.f},
         1.f,
         {0.f, 0.f, -1.f},
         0.7561f * kSide,
         0.7561f},
        {"no sense of right: centred", {4.f, 0.f, 0.f}, 1.f, {0.f, 0.f, 0.f}, 0.8336f, 0.8336f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StereoGain g = Spatialize({0.f, 0.f, 0.f}, c.right, c.source, c.blend);
        // The tolerance allows for the expected gains being rounded to four decimals.
        EXPECT_NEAR(g.left, c.left, 1e-3f);
        EXPECT_NEAR(g.right, c.rightEar, 1e-3f);
    }
    // Further is never louder.
    for (float d = 0.f; d < 30.f; d += 0.25f) EXPECT_GE(DistanceGain(d), DistanceGain(d + 0.25f)) << d;
}

TEST(DesktopAudioMix, VoicesPlayAtTheirPlace) {
    Voice v = VoiceOf(Constant(4, 0.5f), 0.8f);
    v.owner = 7;
    std::vector<Voice> voices{v};
    // The result tells whether the owner has a voice; owner 8 has none.
    EXPECT_TRUE(SetOwnerGain(voices, 7, {0.25f, 1.f}));
    EXPECT_FALSE(SetOwnerGain(voices, 8, {0.f, 0.f}));
    std::vector<float> out(4);
    MixVoices(voices, out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.1f);  // 0.5 x 0.8 x 0.25
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST(DesktopAudioMixer, PlacesSourcesAroundTheListenerAndFollowsThem) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the mixer, so it is destroyed after it.
    bh::Engine engine;
    engine.scenes().Register("S", [](bh::Scene&) {});
    engine.scenes().LoadSceneNow("S");
    SdlAudioMixer mixer;
    if (!mixer.open()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
    // Opening registers the mixer as the current one; the sources below are never handed it
    // directly.
    EXPECT_EQ(bh::AudioMixer::Current(), &mixer);

    auto source = [](const char* name, bh::Vec3 at, float blend, const char* clip) -> bh::AudioSource& {
        bh::GameObject& o = bh::CreateObject(name);
        o.transform().position(at);
        auto& s = o.AddComponent<bh::AudioSource>();
        s.clip = bh::AudioClip::Make(clip, 1.f);
        s.loop = true;
        s.spatialBlend = blend;
        return s;
    };
    // Both sources stand at the same spot, so a difference in their gains can only come from the
    // blend.
    bh::AudioSource& station = source("station", {6.f, 0.f, 0.f}, 1.f, "station/MotoGp");
    bh::AudioSource& radio = source("radio", {6.f, 0.f, 0.f}, 0.f, "music/radio1");
    station.Play();
    radio.Play();
    // Before the game says where the player is, nothing is placed.
    ASSERT_TRUE(mixer.GainOf(station));
    EXPECT_FLOAT_EQ(mixer.GainOf(station)->left, 1.f);

    const auto near = [](StereoGain a, StereoGain b) {
        return std::abs(a.left - b.left) < 1e-5f && std::abs(a.right - b.right) < 1e-5f;
    };
    const bh::Vec3 ear{0.f, 0.f, 0.f}, right{1.f, 0.f, 0.f};
    mixer.SetListener(ear, right);
    const StereoGain placed = *mixer.GainOf(station);
    EXPECT_TRUE(near(placed, Spatialize(ear, right, {6.f, 0.f, 0.f}, 1.f)));
    EXPECT_LT(placed.left, placed.right);
    EXPECT_TRUE(near(*mixer.GainOf(radio), StereoGain{}));

    // The station moves to the player's left: the next frame's listener update follows it.
    station.transform().position({-3.f, 0.f, 0.f});
    // The listener's values are unchanged, so the new gain can only come from reading the source's
    // position again.
    mixer.SetListener(ear, right);
    EXPECT_TRUE(near(*mixer.GainOf(station), Spatialize(ear, right, {-3.f, 0.f, 0.f}, 1.f)));
    EXPECT_GT(mixer.GainOf(station)->left, mixer.GainOf(station)->right);

    // A switched-off source is silenced and forgotten; once destroyed, later frames do not reach for it.
    station.enabled(false);
    EXPECT_FALSE(mixer.GainOf(station));
    // The station reference must not be used once the step below has run.
    bh::Destroy(station.gameObject());
    engine.Step();
    mixer.SetListener({1.f, 0.f, 0.f}, right);
    EXPECT_TRUE(mixer.GainOf(radio));
}

}  // namespace
}  // namespace brass::desktop::audio
