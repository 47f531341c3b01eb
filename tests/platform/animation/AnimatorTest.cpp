/*
 * Checks the Animator's stored parameters and triggers, its IK weights and targets, and the
 * per-frame pass that calls OnAnimatorIK on components of its own object. The fixture gives each
 * test a fresh engine with an empty scene loaded, and the test adds its objects to that. The
 * parameter and target tests mostly set and read back directly, while the pass tests step the
 * engine and compare the frame numbers recorded by IKCounter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // The scene needs no content, but it is loaded before the test body because CreateObject is
    // called there without naming a scene.
    void SetUp() override {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    Engine engine;
};

// Records the frame of each call and not just a total, so a call made twice in one frame shows as
// a repeated number and a skipped frame as a gap.
class IKCounter : public Component, public AnimatorIKReceiver {
public:
    void OnAnimatorIK(int layerIndex) override {
        ++calls;
        lastLayer = layerIndex;
        frames.push_back(Time::frameCount());
    }
    int calls = 0;
    // -1 means never called, which cannot be mistaken for layer 0, the one the pass hands over.
    int lastLayer = -1;
    std::vector<long> frames;
};

TEST_F(AnimatorTest, ParametersReadZeroWhenAbsentAndKeepTheirTypesApart) {
    Animator& a = CreateObject("npc").AddComponent<Animator>();
    EXPECT_EQ(a.GetFloat("Speed"), 0.f);
    EXPECT_FALSE(a.GetBool("Walking"));
    EXPECT_FALSE(a.IsTriggerSet("Happy"));
    EXPECT_EQ(a.TriggerCount("Happy"), 0);

    a.SetFloat("Speed", 2.5f);
    // The second write replaces the first, and a negative value is kept as it is: parameters are
    // not clamped as the weights are.
    a.SetFloat("Speed", -1.f);
    a.SetBool("Walking", true);
    EXPECT_EQ(a.GetFloat("Speed"), -1.f);
    EXPECT_TRUE(a.GetBool("Walking"));
    // A float and a bool of the same name are different parameters.
    EXPECT_FALSE(a.GetBool("Speed"));
    EXPECT_EQ(a.GetFloat("Walking"), 0.f);
    a.SetBool("Walking", false);
    EXPECT_FALSE(a.GetBool("Walking"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrResetAndCountsEveryFire) {
    Animator& a = CreateObject("npc").AddComponent<Animator>();
    EXPECT_FALSE(a.ConsumeTrigger("Happy"));

    a.SetTrigger("Happy");
    engine.StepFrames(3);  // nothing consumes it on its own
    EXPECT_TRUE(a.IsTriggerSet("Happy"));
    EXPECT_FALSE(a.IsTriggerSet("Angry"));
    // Consuming answers true once and clears the trigger, so the second attempt below gets false.
    EXPECT_TRUE(a.ConsumeTrigger("Happy"));
    EXPECT_FALSE(a.IsTriggerSet("Happy"));
    EXPECT_FALSE(a.ConsumeTrigger("Happy"));

    a.SetTrigger("Happy");
    a.SetTrigger("Happy");
    a.ResetTrigger("Happy");
    EXPECT_FALSE(a.IsTriggerSet("Happy"));
    EXPECT_FALSE(a.ConsumeTrigger("Happy"));
    // One fire above and two here make 3. Neither consuming nor resetting lowers the count, and
    // two fires in a row still leave a single flag to clear.
    EXPECT_EQ(a.TriggerCount("Happy"), 3);
    EXPECT_EQ(a.TriggerCount("Angry"), 0);
}

TEST_F(AnimatorTest, IKWeightsAreClampedAndEachGoalKeepsItsOwnTargets) {
    Animator& a = CreateObject("npc").AddComponent<Animator>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    };
    // NaN has to come out as 0. std::clamp alone would hand it back unchanged, since every
    // comparison with NaN is false.
    for (const Case& c : {Case{-0.5f, 0.f}, Case{0.f, 0.f}, Case{0.3f, 0.3f}, Case{1.f, 1.f}, Case{2.f, 1.f},
                          Case{nan, 0.f}}) {
        a.SetIKPositionWeight(AvatarIKGoal::LeftHand, c.in);
        a.SetIKRotationWeight(AvatarIKGoal::RightFoot, c.in);
        a.SetLookAtWeight(c.in);
        EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftHand), c.out) << c.in;
        EXPECT_EQ(a.GetIKRotationWeight(AvatarIKGoal::RightFoot), c.out) << c.in;
        EXPECT_EQ(a.GetLookAtWeight(), c.out) << c.in;
    }
    // Other goals were left alone.
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
    EXPECT_EQ(a.GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.f);

    const AvatarIKGoal goals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                  AvatarIKGoal::RightHand};
    // All four goals are written before any is read, with x from 1 to 4 and turns from 10 to 40
    // degrees, so goals sharing storage would all read the last value.
    for (int i = 0; i < 4; ++i) {
        a.SetIKPosition(goals[i], Vec3(static_cast<float>(i + 1), 0.f, 0.f));
        a.SetIKRotation(goals[i], QuatFromEuler({0.f, 10.f * static_cast<float>(i + 1), 0.f}));
    }
    a.SetLookAtPosition({0.f, 1.7f, 3.f});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.GetIKPosition(goals[i]), Vec3(static_cast<float>(i + 1), 0.f, 0.f)) << i;
        // For a turn about Y the quaternion's y is the sine of half the angle, about 0.087 for 10
        // degrees, so this one component tells the four goals apart.
        EXPECT_NEAR(a.GetIKRotation(goals[i]).y, QuatFromEuler({0.f, 10.f * (i + 1), 0.f}).y, 1e-6f) << i;
    }
    EXPECT_EQ(a.GetLookAtPosition(), Vec3(0.f, 1.7f, 3.f));
}

TEST_F(AnimatorTest, IKPassReachesEnabledReceiversOfTheSameObjectOncePerFrame) {
    GameObject& npc = CreateObject("npc");
    IKCounter& before = npc.AddComponent<IKCounter>();  // added ahead of the animator
    Animator& animator = npc.AddComponent<Animator>();
    IKCounter& after = npc.AddComponent<IKCounter>();
    IKCounter& off = npc.AddComponent<IKCounter>();
    off.enabled(false);
    IKCounter& child = CreateObject("hand", &npc.transform()).AddComponent<IKCounter>();

    engine.StepFrames(3);
    // Frames count from 1, and the receiver added ahead of the animator is reached in the first
    // frame too.
    EXPECT_EQ(before.frames, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(after.frames, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(after.lastLayer, 0);
    EXPECT_EQ(off.calls, 0);
    EXPECT_EQ(child.calls, 0);

    animator.enabled(false);
    engine.Step();
    animator.enabled(true);
    animator.ikPass = false;
    engine.Step();
    // Covers both steps above: one with the animator disabled, one with it enabled but ikPass off.
    // Either would have raised the count to 4.
    EXPECT_EQ(after.calls, 3);
    animator.ikPass = true;
    npc.SetActive(false);
    engine.Step();
    EXPECT_EQ(after.calls, 3);
    npc.SetActive(true);
    engine.Step();
    EXPECT_EQ(after.calls, 4);
}

TEST_F(AnimatorTest, IKPassFollowsReceiversAttachedAndDestroyedAfterItStarted) {
    GameObject& npc = CreateObject("npc");
    npc.AddComponent<Animator>();
    IKCounter& first = npc.AddComponent<IKCounter>();
    engine.StepFrames(2);
    IKCounter& late = npc.AddComponent<IKCounter>();  // the pass has already run twice
    engine.StepFrames(2);
    EXPECT_EQ(first.calls, 4);
    EXPECT_EQ(late.frames, (std::vector<long>{3, 4}));

    Destroy(first);
    engine.Step();                                     // gone at the end of this frame
    // A receiver list refreshed only when the number of components changes would miss this one, so
    // the pass must notice the exchange itself.
    IKCounter& again = npc.AddComponent<IKCounter>();  // as many components as before, one of them new
    engine.StepFrames(2);
    // The surviving receiver loses no frame: it is still called in frame 5, when the first one
    // goes, while the new one begins at frame 6.
    EXPECT_EQ(late.frames, (std::vector<long>{3, 4, 5, 6, 7}));
    EXPECT_EQ(again.frames, (std::vector<long>{6, 7}));
}

}  // namespace
}  // namespace bh
