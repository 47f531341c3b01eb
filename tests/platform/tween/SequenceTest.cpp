/*
 * Checks that a sequence lays tweens, callbacks and intervals on one timeline and plays, loops,
 * kills and completes them as a unit. Each test gets an engine with a loaded scene and an object
 * whose transform is t; it builds a sequence, steps the engine and compares positions, callback
 * counts and the number of active tweens. Time comes from those steps, so expected values follow
 * from the seconds stepped so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace bh {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
        t = &CreateObject("t").transform();
    }
    // Linear easing keeps the position proportional to elapsed time, which lets the tests work out
    // midpoints by hand.
    Tween MoveX(float to, float duration) {
        return Tweens::LocalMoveX(*t, to, duration).SetEase(Ease::Linear);
    }
    Engine engine;
    Transform* t = nullptr;
};

TEST_F(SequenceTest, PlaysMovesCallbacksAndIntervalsInOrder) {
    Transform& other = CreateObject("other").transform();
    std::vector<std::string> calls;
    double callbackAt = -1.0;
    float xAtCallback = -1.f;
    Sequence s = Tweens::NewSequence();
    s.Append(MoveX(1.f, 0.5f).OnComplete([&] { calls.push_back("first done"); }))
        .AppendCallback([&] {
            calls.push_back("callback");
            callbackAt = Time::time();
            xAtCallback = t->localPosition().x;
        })
        .AppendInterval(0.25f)
        .Append(MoveX(3.f, 0.5f).OnStart([&] { calls.push_back("second start"); }))
        .Join(Tweens::Scale(other, 2.f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { calls.push_back("sequence done"); });
    // The length is 0.5 + 0.25 + 0.5: the callback takes no time, and the joined scale shares the
    // second move's span instead of adding its own.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    engine.StepSeconds(0.25f);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence drives what is in it
    engine.StepSeconds(0.35f);            // in the interval
    EXPECT_EQ(t->localPosition().x, 1.f);
    EXPECT_EQ(xAtCallback, 1.f);
    EXPECT_NEAR(callbackAt, 0.5, 1.0 / 60.0);
    EXPECT_EQ(other.localScale(), Vec3(1.f));  // joined to the second move, which has not begun
    // The clock reaches 1.0 s, which is 0.25 s into the second move's 0.5 s: x is 1 + (3 - 1) *
    // 0.5 = 2 and the joined scale is 1 + (2 - 1) * 0.5 = 1.5.
    engine.StepSeconds(0.4f);
    EXPECT_NEAR(t->localPosition().x, 2.f, 1e-3f);  // a quarter of the way from 1, where the first move ended
    EXPECT_NEAR(other.localScale().x, 1.5f, 1e-3f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(t->localPosition().x, 3.f);
    EXPECT_EQ(other.localScale(), Vec3(2.f));
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(calls, (std::vector<std::string>{"first done", "callback", "second start", "sequence done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, LoopsRestartOrPlayBackAndRunCallbacksOnEveryPass) {
    struct Case {
        LoopType type;
        float at06, atEnd;
    };
    for (const Case c : {Case{LoopType::Restart, 0.2f, 1.f}, Case{LoopType::Yoyo, 0.8f, 0.f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        t->localPosition(Vec3(0.f));
        int passes = 0, completes = 0;
        Sequence s = Tweens::NewSequence()
                         .Append(MoveX(1.f, 0.5f))
                         .InsertCallback(0.25f, [&] { ++passes; })
                         .SetLoops(2, c.type)
                         .OnComplete([&] { ++completes; });
        // The second pass is 0.1 s old here, a fifth of its 0.5 s: a restart stands at 0.2, a yoyo
        // coming back at 0.8.
        engine.StepSeconds(0.6f);
        EXPECT_NEAR(t->localPosition().x, c.at06, 1e-4f);
        engine.StepSeconds(0.4f);
        EXPECT_EQ(t->localPosition().x, c.atEnd);
        // Half a second past the end, the counts must still be one callback per pass and one
        // completion for the whole sequence.
        engine.StepSeconds(0.5f);
        EXPECT_EQ(passes, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(t->localPosition().x, c.atEnd);
    }
}

TEST_F(SequenceTest, KillStopsEverythingInItAndKillTrueFinishesTheTimeline) {
    int callbacks = 0, completes = 0;
    Tween innerMove = MoveX(1.f, 0.5f);
    Sequence inner = Tweens::NewSequence().Append(innerMove).AppendCallback([&] { ++callbacks; });
    Sequence outer = Tweens::NewSequence()
                         .SetDelay(0.1f)
                         .Append(inner)
                         .Append(Tweens::LocalMoveY(*t, 1.f, 0.5f))
                         .OnComplete([&] { ++completes; });
    // The nested sequence and the y move last 0.5 s each; the 0.1 s delay is not part of the
    // duration.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
    engine.StepSeconds(0.35f);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(t->localPosition().y, 0.f);
    // The rest of the timeline is played out at once: the nested callback and the y move both lie
    // ahead of the current time, yet they still take effect before the outer completion is
    // checked.
    outer.Kill(true);
    EXPECT_EQ(t->localPosition(), Vec3(1.f, 1.f, 0.f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(inner.IsComplete());

    Tween z = Tweens::LocalMoveZ(*t, 1.f, 1.f);
    Sequence stopped = Tweens::NewSequence().Append(z).OnComplete([&] { ++completes; });
    engine.StepSeconds(0.25f);
    stopped.Kill();
    const float where = t->localPosition().z;
    engine.StepSeconds(1.f);
    EXPECT_EQ(t->localPosition().z, where);
    EXPECT_FALSE(z.IsActive());
    // Still the one completion from outer; a plain Kill adds none.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, RefusesChangesOnceItPlaysAndTweensThatAreTaken) {
    LogCapture log;
    Tween move = MoveX(1.f, 0.5f);
    Sequence a = Tweens::NewSequence().Append(move);
    Sequence b = Tweens::NewSequence().Append(move);  // already in a
    EXPECT_FLOAT_EQ(b.Duration(), 0.f);
    engine.Step();
    a.AppendInterval(1.f);  // a has started
    EXPECT_FLOAT_EQ(a.Duration(), 0.5f);
    // One message for the tween that already belongs to a, one for the append after a began to
    // play.
    EXPECT_EQ(log.Count("Sequence:"), 2);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t->localPosition().x, 1.f);
}

}  // namespace
}  // namespace bh
