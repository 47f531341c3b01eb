/*
 * Checks that Animation clips and the PlayableDirector timeline run on scaled game time. A test
 * adds the component to an object, steps the engine for some seconds, then reads the playing flag
 * and the clock. Both kinds leave the clock at the full length when they run out, and put it back
 * to 0 on an explicit stop. The director also calls its `stopped` handler, on running out and on
 * Stop but not when its object is hidden.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {

// 0.25 s is 15 frames of the fixed step exactly.
constexpr float kTol = 1e-4f;

class ClipsTest : public ::testing::Test {
protected:
    // Objects made by CreateObject need a loaded scene to live in, so an empty one is loaded
    // before the test body runs.
    void SetUp() override {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    // Declared before the engine, so it is built first and destroyed last, and covers the engine's
    // whole life.
    LogCapture log;
    Engine engine;
};

TEST_F(ClipsTest, ClipPlaysForItsDurationThenStopsAndPlayRestartsIt) {
    GameObject& door = CreateObject("door");
    Animation& anim = door.AddComponent<Animation>();
    anim.AddClip("Open", 0.5f);
    anim.AddClip("Close", 0.5f);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FALSE(anim.Play("Slam"));

    ASSERT_TRUE(anim.Play("Open"));
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(anim.IsPlaying("Open"));
    EXPECT_NEAR(anim.ClipTime("Open"), 0.25f, kTol);
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s length. The clip ends and its time stays at 0.5,
    // neither overshooting nor going back to 0.
    engine.StepSeconds(0.3f);
    EXPECT_FALSE(anim.IsPlaying("Open"));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.ClipTime("Open"), 0.5f);

    // The ended clip still holds 0.5, so Play has to rewind it before it runs again.
    ASSERT_TRUE(anim.Play("Open"));
    EXPECT_EQ(anim.ClipTime("Open"), 0.f);
    engine.StepSeconds(0.25f);
    // Playing another clip stops the first.
    ASSERT_TRUE(anim.Play("Close"));
    EXPECT_FALSE(anim.IsPlaying("Open"));
    EXPECT_TRUE(anim.IsPlaying("Close"));
    // Stopping by name rewinds to 0, unlike running out, which leaves the time at the clip's
    // length.
    anim.Stop("Close");
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.ClipTime("Close"), 0.f);
}

TEST_F(ClipsTest, LoopingClipWrapsAndPausedTimeHoldsIt) {
    Animation& anim = CreateObject("sign").AddComponent<Animation>();
    anim.AddClip("Blink", 0.5f, /*loop=*/true);
    anim.Play("Blink");
    // 1.25 s is two full turns of 0.5 s plus 0.25 s, which is the time expected after wrapping.
    engine.StepSeconds(1.25f);
    EXPECT_TRUE(anim.IsPlaying("Blink"));
    EXPECT_NEAR(anim.ClipTime("Blink"), 0.25f, kTol);

    // The engine still steps for a second, but scaled time stands still, so the clip stays playing
    // at the same spot.
    Time::timeScale(0.f);
    engine.StepSeconds(1.f);
    EXPECT_TRUE(anim.IsPlaying("Blink"));
    EXPECT_NEAR(anim.ClipTime("Blink"), 0.25f, kTol);
}

TEST_F(ClipsTest, HidingTheObjectStopsItsClips) {
    GameObject& door = CreateObject("door");
    Animation& anim = door.AddComponent<Animation>();
    anim.AddClip("Open", 2.f);
    anim.Play("Open");
    engine.StepSeconds(0.5f);
    door.SetActive(false);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FALSE(anim.Play("Open"));  // nor can it start while hidden
    // Showing the object again does not bring the clip back, because `playAutomatically` was not
    // set here.
    door.SetActive(true);
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(ClipsTest, PlayAutomaticallyStartsTheFirstClipEachTimeTheObjectIsShown) {
    GameObject& fan = CreateObject("fan");
    Animation& anim = fan.AddComponent<Animation>();
    // Configured after AddComponent, as game code does: it still plays, at the first frame.
    anim.playAutomatically = true;
    anim.AddClip("Spin", 1.f);
    anim.AddClip("Wobble", 1.f);
    engine.Step();
    EXPECT_TRUE(anim.IsPlaying("Spin"));
    EXPECT_FALSE(anim.IsPlaying("Wobble"));

    fan.SetActive(false);
    // No step follows before the checks, so the restart from 0 happens inside SetActive itself,
    // not at the next frame.
    fan.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("Spin"));
    EXPECT_EQ(anim.ClipTime("Spin"), 0.f);

    // Left at its defaults, a component with clips stays idle until Play is called.
    Animation& manual = CreateObject("crate").AddComponent<Animation>();
    manual.AddClip("Spin", 1.f);
    engine.Step();
    EXPECT_FALSE(manual.isPlaying());
}

TEST_F(ClipsTest, TimelinePlaysWhenShownAndStopsAtItsDurationOnce) {
    GameObject& show = CreateObject("show");
    // Hidden before the director is added, so the step below must not start it. Showing the object
    // is what does.
    show.SetActive(false);
    PlayableDirector& d = show.AddComponent<PlayableDirector>();
    d.duration = 0.5f;
    int stops = 0;
    d.stopped = [&] { ++stops; };
    engine.Step();
    EXPECT_FALSE(d.playing());

    show.SetActive(true);
    EXPECT_TRUE(d.playing());
    engine.StepSeconds(0.25f);
    EXPECT_NEAR(d.time(), 0.25f, kTol);
    // 0.25 + 1.0 s runs far past the 0.5 s duration. The time is held at 0.5, and the frames after
    // the end do not report the stop again.
    engine.StepSeconds(1.f);
    EXPECT_FALSE(d.playing());
    EXPECT_FLOAT_EQ(d.time(), 0.5f);
    EXPECT_EQ(stops, 1);

    // Played again it starts over.
    d.Play();
    EXPECT_EQ(d.time(), 0.f);
    engine.StepSeconds(0.25f);
    Time::timeScale(0.f);
    engine.StepSeconds(1.f);
    EXPECT_TRUE(d.playing());
    EXPECT_NEAR(d.time(), 0.25f, kTol);
    EXPECT_EQ(stops, 1);

    // Hiding stops and rewinds it without reporting a stop.
    show.SetActive(false);
    EXPECT_FALSE(d.playing());
    EXPECT_EQ(d.time(), 0.f);
    EXPECT_EQ(stops, 1);
}

TEST_F(ClipsTest, TimelineStopRewindsAndPauseHolds) {
    PlayableDirector& d = CreateObject("show").AddComponent<PlayableDirector>();
    d.duration = 2.f;
    int stops = 0;
    d.stopped = [&] { ++stops; };
    // Play is not called: a director starts by itself unless `playOnAwake` is switched off, and
    // the first frame already counts towards its time.
    engine.StepSeconds(0.5f);
    d.Pause();
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(d.playing());
    EXPECT_TRUE(d.paused());
    EXPECT_NEAR(d.time(), 0.5f, kTol);
    // From a pause Play carries on, so 0.5 + 0.25 gives 0.75. After a finished run it would start
    // from 0 instead.
    d.Play();  // resumes
    engine.StepSeconds(0.25f);
    EXPECT_NEAR(d.time(), 0.75f, kTol);

    d.Stop();
    EXPECT_FALSE(d.playing());
    EXPECT_EQ(d.time(), 0.f);
    EXPECT_EQ(stops, 1);
    d.Stop();  // already stopped: no second report
    EXPECT_EQ(stops, 1);
}

TEST_F(ClipsTest, TimelineWithPlayOnAwakeSwitchedOffRightAfterAddingNeverPlays) {
    PlayableDirector& d = CreateObject("show").AddComponent<PlayableDirector>();
    // The flag is read at the first frame, not in AddComponent, so clearing it here is still in
    // time.
    d.playOnAwake = false;
    int stops = 0;
    d.stopped = [&] { ++stops; };
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(d.playing());
    EXPECT_EQ(d.time(), 0.f);
    EXPECT_EQ(stops, 0);
}

TEST_F(ClipsTest, TimelineStoppedHandlerMayLoopIt) {
    PlayableDirector& d = CreateObject("show").AddComponent<PlayableDirector>();
    d.duration = 0.25f;
    int stops = 0;
    d.stopped = [&] {
        ++stops;
        // Play is called from inside the stop report, so the director must already count as
        // stopped by then or the restart would be lost.
        d.Play();
    };
    // Runs end near 0.25 s and 0.5 s, which makes two stops and leaves about 0.1 s of the third
    // run. The 0.02 tolerance leaves room for one frame of 1/60 s.
    engine.StepSeconds(0.6f);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(d.playing());
    EXPECT_NEAR(d.time(), 0.1f, 0.02f);
}

}  // namespace
}  // namespace bh
