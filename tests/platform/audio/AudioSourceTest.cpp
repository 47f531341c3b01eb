/*
 * Checks what an AudioSource reports about itself and what it sends to the current mixer. A
 * HeadlessMixer records the plays, stops and volume changes, and the tests compare those records
 * with `isPlaying` while the engine steps. Sounds run on real time, so a time scale of 0 does not
 * hold them. The source keeps its own playing state, which is why it also works with no mixer set.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/scene/Engine.h"

namespace bh {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    // The clip is assigned after AddComponent, as game code would do. Leaving it out gives a
    // source that can still play one-shots.
    AudioSource& Make(const char* name, std::shared_ptr<AudioClip> clip = nullptr) {
        AudioSource& s = CreateObject(name).AddComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    Engine engine;
    // Constructing it makes it the current mixer, so sources reach it without being handed a
    // reference.
    HeadlessMixer mixer;
    std::shared_ptr<AudioClip> coin = AudioClip::Make("coin", 0.5f);
    std::shared_ptr<AudioClip> music = AudioClip::Make("music", 2.f);
};

TEST_F(AudioSourceTest, PlayRunsForTheClipOnRealTime) {
    AudioSource& s = Make("cabinet", coin);
    s.volume = 0.8f;
    s.Play();
    ASSERT_EQ(mixer.played().size(), 1u);
    const auto& p = mixer.played()[0];
    EXPECT_EQ(p.clip, "coin");
    EXPECT_EQ(p.sourceObject, "cabinet");
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_FALSE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_TRUE(s.isPlaying());
    // A paused game does not hold the sound.
    Time::timeScale(0.f);
    // 0.4 s is inside the 0.5 s clip, and the 0.15 s after it brings the total to 0.55 s, past the
    // end. Both spans pass with the time scale at 0.
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(s.isPlaying());
    engine.StepSeconds(0.15f);
    EXPECT_FALSE(s.isPlaying());
    Time::timeScale(1.f);
    // Play again restarts it.
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(mixer.CountOf("coin"), 2);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    AudioSource& s = Make("jukebox", music);
    s.loop = true;
    s.Play();
    EXPECT_TRUE(mixer.played().back().loop);
    // Five times the length of the 2 s clip, so without the loop it would have ended long before.
    engine.StepSeconds(10.f);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer.StopCountOf("jukebox"), 1);
    s.Stop();  // nothing left to stop
    EXPECT_EQ(mixer.StopCountOf("jukebox"), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource& s = Make("sfx");  // no clip of its own
    s.volume = 0.5f;
    s.PlayOneShot(coin);
    engine.StepSeconds(0.25f);
    // The second argument scales the source's volume: 0.5 x 0.5 = 0.25 reaches the mixer.
    s.PlayOneShot(coin, 0.5f);
    // A null clip is skipped without a record, so the count below stays at two.
    s.PlayOneShot(nullptr);
    EXPECT_EQ(mixer.CountOf("coin"), 2);
    ASSERT_EQ(mixer.played().size(), 2u);
    EXPECT_TRUE(mixer.played()[1].oneShot);
    EXPECT_FLOAT_EQ(mixer.played()[1].volume, 0.25f);
    EXPECT_GT(mixer.played()[1].time, mixer.played()[0].time);
    // The second ends 0.5 s after it began, not after the first.
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(s.isPlaying());
    // The second shot began at 0.25 s and ends at 0.75 s. At 0.65 s it still sounds though the
    // first ended at 0.5 s; at 0.8 s both are over.
    engine.StepSeconds(0.15f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MutePlaysSilentlyAndStillCounts) {
    AudioSource& s = Make("radio", music);
    s.SetMute(true);
    s.Play();
    EXPECT_FLOAT_EQ(mixer.played().back().volume, 0.f);
    EXPECT_TRUE(s.isPlaying());
    // Muting sends volume 0 but leaves `volume` at its default of 1, so unmuting sends one change
    // back to 1.
    s.SetMute(false);
    ASSERT_EQ(mixer.volumeChanges().size(), 1u);
    EXPECT_FLOAT_EQ(mixer.volumeChanges()[0].volume, 1.f);
    s.SetVolume(3.f);  // clamped, and already 1: nothing new to send
    EXPECT_EQ(mixer.volumeChanges().size(), 1u);
    // Writing the fields reaches the mixer at the next frame.
    s.mute = true;
    engine.Step();
    ASSERT_EQ(mixer.volumeChanges().size(), 2u);
    EXPECT_FLOAT_EQ(mixer.volumeChanges()[1].volume, 0.f);
    // One-shots obey the mute as well, so this one is played at volume 0 rather than left out.
    s.PlayOneShot(coin);
    EXPECT_FLOAT_EQ(mixer.played().back().volume, 0.f);
}

TEST_F(AudioSourceTest, NoClipNoMixerAndHiding) {
    AudioSource& none = Make("empty");
    // With no clip Play has nothing to start, so the Stop after it has nothing to report either.
    none.Play();
    none.Stop();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_TRUE(mixer.played().empty());
    EXPECT_TRUE(mixer.stops().empty());

    // Without a mixer the source still keeps its state.
    AudioMixer::SetCurrent(nullptr);
    AudioSource& quiet = Make("quiet", music);
    quiet.Play();
    EXPECT_TRUE(quiet.isPlaying());
    // Taking the clip away from a playing source ends its playing state at once, with no Stop
    // call.
    quiet.clip = nullptr;
    EXPECT_FALSE(quiet.isPlaying());
    // Put back before the next part, which needs the mixer to record the stop.
    AudioMixer::SetCurrent(&mixer);

    // Hiding a playing source stops it.
    AudioSource& s = Make("crane", music);
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer.StopCountOf("crane"), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtStartAndWhenShownAgain) {
    AudioSource& s = Make("ambience", music);
    // Set after AddComponent and still honoured, because the flag is read at the first frame.
    // Nothing plays until then.
    s.playOnAwake = true;
    EXPECT_EQ(mixer.CountOf("music"), 0);
    engine.Step();
    EXPECT_EQ(mixer.CountOf("music"), 1);
    s.gameObject().SetActive(false);
    // Showing the object plays the clip again right away, with no step in between.
    s.gameObject().SetActive(true);
    EXPECT_EQ(mixer.CountOf("music"), 2);
}

TEST(AudioMixerTest, DestroyedMixerPutsBackThePreviousOne) {
    HeadlessMixer outer;
    {
        // The newer mixer takes over while it lives. Leaving the block destroys it, and the outer
        // one must be current again rather than none.
        HeadlessMixer inner;
        EXPECT_EQ(AudioMixer::Current(), &inner);
    }
    EXPECT_EQ(AudioMixer::Current(), &outer);
}

}  // namespace
}  // namespace bh
