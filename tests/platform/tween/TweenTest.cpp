/*
 * Checks tweens from the bare ease curves up to whole runs in an engine. Fixture tests create
 * objects in a loaded scene, start tweens on them and step the engine, then read the transforms,
 * fields and handles back; the runner tests at the end make their own engine, or none, because its
 * lifetime is what they examine. Values in mid-flight are compared with a tolerance, while most
 * end values are compared exactly, since a finished tween must land on its target and not merely
 * near it. Tests that check a midpoint by arithmetic set a linear ease first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace bh {
namespace {

// Stand-ins for an image and a canvas group: the tweens only need the public field.
struct TestImage : Component {
    float fillAmount = 0.f;
};
struct TestGroup : Component {
    float alpha = 1.f;
};

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    // The tolerance applies to each axis separately, not to the distance, and a NaN on any axis
    // fails because its comparison is false. Returning an AssertionResult lets a failed check
    // print both vectors.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(tolerance)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Each test has its own engine, and the tweens go away with it, so one left running cannot reach
// the next test.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    Transform& Make(const char* name, Vec3 position = Vec3(0.f), Transform* parent = nullptr) {
        Transform& t = CreateObject(name, parent).transform();
        // The position is local: with a parent it is measured in the parent's space, without one
        // it is the world position.
        t.localPosition(position);
        return t;
    }
    Engine engine;
};

// Kept by hand: an ease that is not listed here is skipped by the checks on exact end values.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                              Ease::OutBack, Ease::InOutBack};

TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0.f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);  // progress outside [0, 1] is clamped
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    // The expected values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125
    // and at 0.75 its mirror image, 1 - 0.125 = 0.875. OutBack is InBack mirrored in the same way,
    // so -0.0876975 at the middle becomes 1.0876975.
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

    // InBack pulls back below 0 early (by about 0.1) and then speeds away; OutBack overshoots 1 late and
    // settles.
    float inBackLowest = 1.f, outBackHighest = 0.f;
    // Samples at steps of 0.01 leave out both ends, where the curves are exactly 0 and 1.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.f;
        inBackLowest = std::min(inBackLowest, EaseValue(Ease::InBack, t));
        outBackHighest = std::max(outBackHighest, EaseValue(Ease::OutBack, t));
    }
    EXPECT_LT(inBackLowest, -0.09f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(outBackHighest, 1.09f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f);
}

TEST_F(TweenTest, MoveIsHalfwayAtHalfTimeWhenLinearAndEndsExactlyOnItsTargetWithEveryEase) {
    Transform& t = Make("t", {1.f, 2.f, 3.f});
    const Vec3 to{4.1f, -2.7f, 0.3f};
    Tween move = Tweens::Move(t, to, 1.f).SetEase(Ease::Linear);
    engine.StepSeconds(0.5f);
    // Halfway is the mean of both ends on each axis, for x (1 + 4.1) / 2 = 2.55.
    EXPECT_TRUE(Near(t.position(), (Vec3(1.f, 2.f, 3.f) + to) * 0.5f));
    EXPECT_TRUE(move.IsActive());
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.position(), to);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Frames that do not divide the duration, and eases that overshoot, still end on the target bit for bit.
    for (Ease e : kAllEases) {
        // A new object for every ease, because one that already stood on the target would pass
        // without moving.
        Transform& u = Make("u", {0.3f, 0.7f, -1.1f});
        Tweens::LocalMove(u, to, 0.7f).SetEase(e);
        // With frames of 0.045 s the end at 0.7 s falls inside the sixteenth frame, which finishes
        // at 0.72 s. The tween must stop on the target there instead of carrying the extra 0.02 s
        // past it.
        engine.StepSeconds(0.8f, 0.045f);
        EXPECT_EQ(u.localPosition(), to) << static_cast<int>(e);
    }
}

TEST_F(TweenTest, WorldAndLocalMovesUnderATurnedScaledParent) {
    Transform& parent = Make("parent", {10.f, 0.f, 0.f});
    // The turn and the scale make local and world space differ in direction and size, so a move
    // carried out in the wrong space cannot pass.
    parent.localEulerAngles({0.f, 90.f, 0.f});
    parent.localScale(Vec3(2.f));
    Transform& world = Make("world", {1.f, 1.f, 1.f}, &parent);
    Transform& local = Make("local", {1.f, 1.f, 1.f}, &parent);
    const Vec3 to{1.f, 2.f, 3.f};
    Tweens::Move(world, to, 0.5f);
    Tweens::LocalMove(local, to, 0.5f);
    engine.StepSeconds(0.5f);
    // The world target has to be converted through the parent's rotation and scale, which rounds,
    // hence the tolerance; the local target is compared exactly.
    EXPECT_TRUE(Near(world.position(), to));
    EXPECT_EQ(local.localPosition(), to);
    EXPECT_TRUE(Near(local.position(), parent.TransformPoint(to)));
    // The local target's y of 2 is doubled by the parent's scale to 4 in the world, so it misses
    // the world target even with a tolerance of 1.
    EXPECT_FALSE(Near(local.position(), to, 1.f));

    // One-axis moves leave the other axes alone, so two of them on one object combine.
    Transform& axes = Make("axes", {1.f, 2.f, 3.f});
    // This object has no parent, so its world and local axes agree. The moves last 0.5 s and 1 s,
    // and the longer one must not write back an old x after the shorter has ended.
    Tweens::MoveX(axes, 5.f, 0.5f);
    Tweens::LocalMoveZ(axes, -3.f, 1.f);
    engine.StepSeconds(1.f);
    EXPECT_EQ(axes.position(), Vec3(5.f, 2.f, -3.f));
    Transform& child = Make("child", {0.f, 0.f, 0.f}, &parent);
    // The child sits on the parent's origin, world (10, 0, 0). Raising world y must keep world x
    // and z, although the parent is turned.
    Tweens::MoveY(child, 4.f, 0.5f);
    engine.StepSeconds(0.5f);
    EXPECT_TRUE(Near(child.position(), {10.f, 4.f, 0.f}));
}

TEST_F(TweenTest, RotateTurnsToItsEulerAnglesTheShortestWay) {
    struct Case {
        float yawTo, yawHalfway;
    };
    // 270 is reached by turning -90, so halfway is -45, read back as 315.
    for (const Case c : {Case{135.f, 67.5f}, Case{270.f, 315.f}}) {
        // A new object puts the yaw back to 0 for each case.
        Transform& t = Make("t");
        Tweens::Rotate(t, {0.f, c.yawTo, 0.f}, 1.f).SetEase(Ease::Linear);
        engine.StepSeconds(0.5f);
        EXPECT_NEAR(t.eulerAngles().y, c.yawHalfway, 0.05f) << c.yawTo;
        engine.StepSeconds(0.5f);
        // Compares the angle between the rotations, since different Euler angles can describe the
        // same one.
        EXPECT_LT(Angle(t.rotation(), QuatFromEuler({0.f, c.yawTo, 0.f})), 1e-3f) << c.yawTo;
    }

    Transform& parent = Make("parent");
    parent.localEulerAngles({0.f, 90.f, 0.f});
    Transform& local = Make("local", {}, &parent);
    Transform& world = Make("world", {}, &parent);
    Tweens::LocalRotate(local, {0.f, 45.f, 0.f}, 0.5f);
    Tweens::Rotate(world, {0.f, 45.f, 0.f}, 0.5f);
    engine.StepSeconds(0.5f);
    // Under a parent turned by 90, a local yaw of 45 is 90 + 45 = 135 in the world. A world yaw of
    // 45 needs 45 - 90 = -45 locally, which reads back as 315.
    EXPECT_NEAR(local.eulerAngles().y, 135.f, 1e-3f);
    EXPECT_NEAR(world.eulerAngles().y, 45.f, 1e-3f);
    EXPECT_NEAR(world.localEulerAngles().y, 315.f, 1e-3f);
}

TEST_F(TweenTest, ScaleByAddsToTheScaleItFindsWhenItsDelayEnds) {
    Transform& t = Make("t");
    t.localScale(Vec3(2.f));
    Tween grow = Tweens::ScaleBy(t, {1.f, -0.5f, 0.f}, 0.5f).SetDelay(0.5f);
    engine.StepSeconds(0.25f);
    t.localScale(Vec3(3.f));  // before the start: this is what it adds to
    engine.StepSeconds(1.f);
    // The amounts are added to the later scale: 3 + 1, 3 - 0.5 and 3 + 0. Had the scale of 2 at
    // creation been used, x would end at 3.
    EXPECT_EQ(t.localScale(), Vec3(4.f, 2.5f, 3.f));
    EXPECT_TRUE(grow.IsComplete());

    Tweens::Scale(t, 0.5f, 0.25f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(t.localScale(), Vec3(0.5f));
}

TEST_F(TweenTest, FillFadeAndGenericValuesReachTheirTargets) {
    GameObject& hud = CreateObject("hud");
    auto& image = hud.AddComponent<TestImage>();
    GameObject& panel = CreateObject("panel");
    auto& group = panel.AddComponent<TestGroup>();
    panel.SetActive(false);  // an interface fade goes on while its object is hidden
    Tweens::FillAmount(image, 0.75f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear);
    float value = 0.3f;
    // The getter supplies the starting value and the setter receives each new one, so value has to
    // outlive the tween; the same holds for colour below.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.1f, 0.5f, &image);
    Vec3 colour{0.2f, 0.4f, 0.6f};
    Tweens::To([&] { return colour; }, [&](Vec3 v) { colour = v; }, Vec3(0.9f, 0.1f, 0.7f), 0.5f);

    engine.StepSeconds(0.25f);
    // Half of the way from 0 to 0.75 is 0.375, and the fade from 1 to 0 stands at 0.5.
    EXPECT_NEAR(image.fillAmount, 0.375f, 1e-4f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(image.fillAmount, 0.75f);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(value, 0.1f);  // 0.3 + (0.1 - 0.3) * 1 would not be, in floats
    EXPECT_EQ(colour, Vec3(0.9f, 0.1f, 0.7f));
}

TEST_F(TweenTest, PathPassesThroughItsPointsAtConstantSpeedAndEndsOnTheLast) {
    // Spans of 4, 1 and 4: moving by curve parameter instead of by length would change speed fourfold.
    Transform& t = Make("t");
    const std::array<Vec3, 3> points{Vec3(4.f, 0.f, 0.f), Vec3(4.f, 0.f, 1.f), Vec3(0.f, 0.f, 1.f)};
    // The path begins where the object stands, at the origin, and then visits the three points.
    Tween path = Tweens::Path(t, points, 1.5f, 12).SetEase(Ease::Linear);
    float nearest0 = 1e9f, nearest1 = 1e9f, slowest = 1e9f, fastest = 0.f;
    Vec3 last = t.position();
    // Goes frame by frame because closeness to the points and evenness of speed show only in the
    // single steps; the frame that ends the path is measured too.
    while (path.IsActive()) {
        engine.Step();
        const Vec3 p = t.position();
        nearest0 = std::min(nearest0, glm::length(p - points[0]));
        nearest1 = std::min(nearest1, glm::length(p - points[1]));
        slowest = std::min(slowest, glm::length(p - last));
        fastest = std::max(fastest, glm::length(p - last));
        last = p;
    }
    const float perFrame = fastest;  // about length / 90 frames
    // A frame rarely lands exactly on a point. Coming closer than one frame's travel is what
    // passing through it means here.
    EXPECT_LT(nearest0, perFrame);
    EXPECT_LT(nearest1, perFrame);
    // Steps are measured in a straight line and cut across the bends, so they vary a little;
    // moving by curve parameter would drop the slowest to about a quarter of the fastest.
    EXPECT_GT(slowest, 0.8f * fastest);
    EXPECT_EQ(t.position(), points[2]);

    Transform& parent = Make("parent", {10.f, 0.f, 0.f});
    Transform& local = Make("local", {}, &parent);
    Tweens::LocalPath(local, points, 0.5f);
    engine.StepSeconds(0.5f);
    // The points are read in the parent's space. This parent is only shifted, so the world
    // position is the last point plus 10 on x.
    EXPECT_EQ(local.localPosition(), points[2]);
    EXPECT_TRUE(Near(local.position(), points[2] + Vec3(10.f, 0.f, 0.f)));
}

TEST_F(TweenTest, LoopsRestartOrGoThereAndBackAndCompleteOnce) {
    struct Case {
        LoopType type;
        int loops;
        float at06, atEnd;
    };
    // Loops of 0.5 s from 0 to 1: at 0.6 s a restart has just begun again, a yoyo is on its way back.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.2f, 1.f}, {LoopType::Yoyo, 2, 0.8f, 0.f}, {LoopType::Yoyo, 3, 0.8f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Transform& t = Make("t");
        int completes = 0;
        Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
        });
        engine.StepSeconds(0.6f);
        EXPECT_NEAR(t.localPosition().x, c.at06, 1e-4f);
        EXPECT_EQ(completes, 0);
        // Brings the total to exactly all the loops: 0.4 s more for two, 0.9 s more for three. An
        // even number of yoyo loops ends back at 0, an odd number at 1.
        engine.StepSeconds(0.5f * static_cast<float>(c.loops) - 0.6f);
        EXPECT_EQ(t.localPosition().x, c.atEnd);
        // A further second must neither move the object nor complete the tween again.
        engine.StepSeconds(1.f);
        EXPECT_EQ(t.localPosition().x, c.atEnd);
        EXPECT_EQ(completes, 1);
    }

    // Endless: still going after 20 loops; Kill(true) ends it on its end value and completes it.
    Transform& t = Make("endless");
    int completes = 0;
    Tween forever =
        Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    // Twenty loops take 10 s, and after an even number the yoyo runs forward again; 0.1 s into a
    // loop of 0.5 s is 0.2.
    engine.StepSeconds(10.1f);
    EXPECT_NEAR(t.localPosition().x, 0.2f, 1e-3f);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill(true);
    // An endless yoyo has no last loop to decide where it stops, so finishing it uses the target
    // value.
    EXPECT_EQ(t.localPosition().x, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(forever.IsComplete());
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    Transform& t = Make("t");
    int starts = 0;
    double startedAt = -1.0;
    Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        ++starts;
        startedAt = Time::time();
    });
    engine.StepSeconds(0.25f);
    EXPECT_EQ(starts, 0);
    // Moving the object during the delay tells the two possible start values apart: from 2 the
    // halfway point is 1.5, from the 0 at creation it would be 0.5.
    t.localPosition({2.f, 0.f, 0.f});
    engine.StepSeconds(0.25f);
    EXPECT_EQ(starts, 1);
    // A start can only happen on a frame, so it may be off by up to one frame of 1/60 s.
    EXPECT_NEAR(startedAt, 0.5, 1.0 / 60.0);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-4f);  // halfway from 2, where it was at the start, to 1
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.localPosition().x, 1.f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    Transform& game = Make("game");
    Transform& real = Make("real");
    Transform& realSeq = Make("realSeq");
    bool gameStarted = false;
    Tween g = Tweens::LocalMoveX(game, 1.f, 0.5f).OnStart([&] { gameStarted = true; });
    Tween r = Tweens::LocalMoveX(real, 1.f, 0.5f).SetUpdate(true);
    // Only the sequence is set to real time; the move inside it has no setting of its own and
    // follows the sequence.
    Sequence s = Tweens::NewSequence().Append(Tweens::LocalMoveX(realSeq, 1.f, 0.5f)).SetUpdate(true);
    Time::timeScale(0.f);
    engine.StepSeconds(1.f);
    // With game time standing still the tween does not even start, so OnStart must not have run.
    EXPECT_FALSE(gameStarted);
    EXPECT_EQ(game.localPosition().x, 0.f);
    EXPECT_EQ(real.localPosition().x, 1.f);
    EXPECT_EQ(realSeq.localPosition().x, 1.f);
    EXPECT_TRUE(r.IsComplete());
    EXPECT_TRUE(s.IsComplete());
    Time::timeScale(1.f);
    // The full 0.5 s is still needed after the pause, since none of it was used up.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(game.localPosition().x, 1.f);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
    GameObject& a = CreateObject("a");
    auto& group = a.AddComponent<TestGroup>();
    auto& image = a.AddComponent<TestImage>();
    GameObject& b = CreateObject("b");
    int completes = 0;
    // All four tweens share this counter, so the final 1 shows that the three whose targets were
    // destroyed never completed.
    auto complete = [&] { ++completes; };
    Tween move = Tweens::Move(a.transform(), {1.f, 0.f, 0.f}, 1.f).OnComplete(complete);
    Tween fade = Tweens::Fade(group, 0.f, 1.f).OnComplete(complete);
    Tween fill = Tweens::FillAmount(image, 1.f, 1.f).OnComplete(complete);
    Tweens::Move(b.transform(), {1.f, 0.f, 0.f}, 1.f).OnComplete(complete);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 4);

    Destroy(group);  // the component alone
    // The fade is checked after a frame has run, and the move on the same object must survive the
    // loss of that one component.
    engine.Step();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 3);

    Destroy(a);  // the object, and with it the image whose fill is tweened
    // These handles must report inactive straight after Destroy, before another frame runs; the
    // count is read after the step below.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    engine.Step();
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    engine.StepSeconds(1.f);
    EXPECT_EQ(completes, 1);  // only b's
    EXPECT_FALSE(move.IsComplete());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillTrueJumpsToTheEnd) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    std::vector<std::string> calls;
    Tween stopped = Tweens::LocalMoveX(b, 1.f, 1.f).OnComplete([&] { calls.push_back("b done"); });
    // Given different lengths, and a delay on the scale, so that at 0.5 s one tween is under way
    // and the other has not started.
    Tweens::LocalMoveX(a, 1.f, 3.f).OnComplete([&] { calls.push_back("a move done"); });
    Tweens::Scale(a, 2.f, 1.f)
        .SetDelay(2.f)
        .OnStart([&] { calls.push_back("a scale start"); })
        .OnComplete([&] { calls.push_back("a scale done"); });
    engine.StepSeconds(0.5f);

    stopped.Kill();
    const float where = b.localPosition().x;
    EXPECT_GT(where, 0.f);
    EXPECT_LT(where, 1.f);
    // Long enough for the stopped move to have reached 1 if it were still running.
    engine.StepSeconds(1.f);
    EXPECT_EQ(b.localPosition().x, where);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(stopped.IsComplete());

    // Every tween of `a`, the one still in its delay too, ends on its end value; b's is dead already.
    EXPECT_EQ(Tweens::Kill(a.gameObject(), true), 2);
    EXPECT_EQ(a.localPosition().x, 1.f);
    EXPECT_EQ(a.localScale(), Vec3(2.f));
    // The delayed scale is started before it is completed, so code that pairs the two callbacks
    // can rely on both; the tweens finish in creation order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a move done", "a scale start", "a scale done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RunsInCreationOrderAndATweenMadeInOnCompleteStartsNextFrame) {
    float v = 0.f;
    auto get = [&] { return v; };
    auto set = [&](float x) { v = x; };
    Tweens::To(get, set, 10.f, 0.5f);
    Tweens::To(get, set, 20.f, 0.5f);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(v, 20.f);  // the later tween writes last in every frame

    Transform& t = Make("t");
    // Declared before the callback that fills it, which captures it by reference.
    Tween second;
    Tween first = Tweens::LocalMoveX(t, 1.f, 0.5f);
    // The callback holds its own tween's handle: finishing the tween must let go of it (no leak).
    first.OnComplete([&, first] {
        // The tween already counts as complete while its own callback runs.
        EXPECT_TRUE(first.IsComplete());
        second = Tweens::LocalMoveX(t, 3.f, 0.5f).SetEase(Ease::Linear);
    });
    while (!first.IsComplete()) engine.Step();
    EXPECT_EQ(t.localPosition().x, 1.f);
    EXPECT_TRUE(second.IsActive());
    engine.Step();
    // One frame covers (1/60) / 0.5 of the way from 1 to 3, giving about 1.067. Had the new tween
    // also advanced in the frame that created it, this would be about 1.133.
    EXPECT_NEAR(t.localPosition().x, 1.f + 2.f * (1.f / 60.f) / 0.5f, 1e-4f);  // from where the first ended
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.localPosition().x, 3.f);
}

TEST(TweenRunnerTest, EachEngineHasItsOwnRunnerThatGoesWithIt) {
    float v = 0.f;
    int completes = 0;
    // The tweens write to v and completes by reference, so both are declared ahead of the engines
    // and outlive them.
    auto make = [&] {
        return Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).OnComplete([&] {
            ++completes;
        });
    };
    {
        Engine first;
        // The runner comes into being with the first tween, not with the engine.
        EXPECT_EQ(TweenRunner::Find(first), nullptr);
        make();
        ASSERT_NE(TweenRunner::Find(first), nullptr);
        EXPECT_EQ(Tweens::ActiveCount(), 1);
        first.StepSeconds(0.5f);
    }
    const float left = v;
    EXPECT_GT(left, 0.f);

    Engine second;
    EXPECT_EQ(TweenRunner::Find(second), nullptr);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Twice the tween's length: if it had passed to the new engine, v would have reached 1 and the
    // completion would have been counted.
    second.StepSeconds(2.f);
    EXPECT_EQ(v, left);
    EXPECT_EQ(completes, 0);

    // The engine's Tweens phase owns the runner: replacing it drops the runner and its tweens.
    make();
    EXPECT_NE(TweenRunner::Find(second), nullptr);
    second.SetPhase(FramePhase::Tweens, {});
    EXPECT_EQ(TweenRunner::Find(second), nullptr);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenRunnerTest, ATweenMadeWithoutAnEngineNeverRuns) {
    // The case needs no engine to be current, so any made by an earlier test must be gone by now.
    ASSERT_EQ(Engine::Current(), nullptr);
    LogCapture log;
    float v = 0.f;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    // The caller still receives a handle that can be asked, but it is inactive from the start, and
    // the log says why once.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count("without an engine"), 1);
}

}  // namespace
}  // namespace bh
