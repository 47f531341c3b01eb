/*
 * Checks how many particles a system reports as game time passes, and what playing, stopping,
 * pausing and hiding do to that number. Make builds a system with a rate, a lifetime and a cap,
 * and the tests then step the engine and compare counts. Steps build on each other within a test,
 * so each expected count depends on all the time stepped before it.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace bh {
namespace {

class RenderParticles : public ::testing::Test {
protected:
    RenderParticles() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    ParticleSystem& Make(float rate, float lifetime, int max) {
        auto& p = CreateObject("sparks").AddComponent<ParticleSystem>();
        p.emissionRate = rate;
        p.lifetime = lifetime;
        p.maxParticles = max;
        return p;
    }
    Engine engine;
};

TEST_F(RenderParticles, CountFollowsGameTimeWhilePlayingAndDrainsAfterStop) {
    ParticleSystem& p = Make(10.f, 2.f, 100);
    EXPECT_EQ(p.particleCount(), 0);
    engine.StepSeconds(1.f);
    EXPECT_EQ(p.particleCount(), 0);  // nothing before Play
    p.Play();
    struct Step {
        float seconds;
        bool stopFirst;
        int expected;
    };
    // Ten per second living 2 s levels off at 20. After the stop at 3 s the count only falls: at
    // 4.5 s just those emitted from 2.5 s to 3 s remain, which is 5, and at 5.1 s the last has
    // expired.
    const Step steps[] = {
        {0.5f, false, 5}, {0.5f, false, 10}, {2.f, false, 20},  // bounded by the lifetime
        {0.5f, true, 15},  // stopped at 3 s: what was emitted in the last 1.5 s is left
        {1.f, false, 5},  {0.6f, false, 0},
    };
    for (const Step& s : steps) {
        if (s.stopFirst) p.Stop();
        engine.StepSeconds(s.seconds);
        EXPECT_EQ(p.particleCount(), s.expected) << "at " << Time::time();
    }
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(RenderParticles, CapPauseAndHiding) {
    ParticleSystem& p = Make(30.f, 1.f, 12);
    p.Play();
    p.Play();  // no restart
    engine.StepSeconds(0.2f);
    // 30 per second for 0.2 s gives 6; a full second would give 30, so the cap of 12 then takes
    // over.
    EXPECT_EQ(p.particleCount(), 6);
    engine.StepSeconds(1.f);
    EXPECT_EQ(p.particleCount(), 12);  // capped
    // Paused game time freezes the effect.
    Time::timeScale(0.f);
    p.maxParticles = 100;
    // Read after the cap is raised, so the comparison isolates what the frozen time does.
    const int before = p.particleCount();
    engine.StepSeconds(3.f);
    EXPECT_EQ(p.particleCount(), before);
    // Time runs again before the object is hidden, so the zero count below comes from hiding and
    // not from the pause.
    Time::timeScale(1.f);

    p.gameObject().SetActive(false);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderParticles, PlayOnAwakePlaysWhenFirstStartedAndWhenShownAgain) {
    ParticleSystem& p = Make(10.f, 5.f, 100);
    p.playOnAwake = true;  // set after AddComponent, as content code does
    // AddComponent has not started the effect; the flag takes effect in the first step, which
    // leaves room to set it afterwards.
    EXPECT_FALSE(p.isPlaying());
    engine.Step();
    EXPECT_TRUE(p.isPlaying());
    p.gameObject().SetActive(false);
    // No step follows, so showing the object must restart the effect at once.
    p.gameObject().SetActive(true);
    EXPECT_TRUE(p.isPlaying());
}

}  // namespace
}  // namespace bh
