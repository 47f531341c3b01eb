#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>
#include <vector>

#include "frontend/render/RenderFigure.h"

namespace brass::desktop {
namespace {

using bh::Mat4;
using bh::Vec3;

Vec3 Apply(const Mat4& m, Vec3 p) { return Vec3(m * glm::vec4(p, 1.f)); }

// The extremes of a pose value over two seconds of game time.
struct Range {
    float lo = 1e9f, hi = -1e9f;
};
template <class F>
Range Over(FigureInput in, F value) {
    Range r;
    for (int i = 0; i < 200; ++i) {
        in.time = 0.01f * static_cast<float>(i);
        const float v = value(PoseFor(in));
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

TEST(DesktopFigure, StandingOnlyBreathesWalkingSwingsLegsAgainstArms) {
    FigureInput idle;
    const Range idleLegs = Over(idle, [](const FigurePose& p) { return p.legSwing; });
    const Range idleBob = Over(idle, [](const FigurePose& p) { return p.bob; });
    const Range breath = Over(idle, [](const FigurePose& p) { return p.breathe; });
    EXPECT_EQ(idleLegs.lo, 0.f);
    EXPECT_EQ(idleLegs.hi, 0.f);
    EXPECT_EQ(idleBob.hi, 0.f);
    EXPECT_GT(breath.hi - breath.lo, 0.01f);  // the chest moves, a little
    EXPECT_LT(breath.hi, 0.05f);

    FigureInput walking;
    walking.blend = kWalkBlend;
    const Range legs = Over(walking, [](const FigurePose& p) { return p.legSwing; });
    EXPECT_LT(legs.lo, -0.3f);  // each leg goes forward and back
    EXPECT_GT(legs.hi, 0.3f);
    EXPECT_GE(Over(walking, [](const FigurePose& p) { return p.bob; }).lo,
              0.f);  // never sinks into the floor
    EXPECT_LE(Over(walking, [](const FigurePose& p) { return p.legSwing * p.armSwing; }).hi, 0.f);

    // Half way into the blend is half a walk.
    FigureInput starting = walking;
    starting.blend = 0.5f * kWalkBlend;
    EXPECT_NEAR(Over(starting, [](const FigurePose& p) { return p.legSwing; }).hi, 0.5f * legs.hi, 0.02f);
}

TEST(DesktopFigure, EachGameHasItsOwnMotionAndNoneWalks) {
    const float games[] = {0.1f, 0.2f, 0.21f, 0.22f, 0.3f, 0.4f};
    FigurePose seen[6];
    for (int i = 0; i < 6; ++i) {
        FigureInput in;
        in.blend = 1.f;  // playing blends fully, yet it is no walk
        in.exercise = games[i];
        in.time = 1.234f;
        seen[i] = PoseFor(in);
        EXPECT_EQ(seen[i].walk, 0.f) << games[i];
        EXPECT_GT(seen[i].armRaise, 0.5f) << games[i];  // the hands are on the game
    }
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            const FigurePose &a = seen[i], &b = seen[j];
            const bool same = a.armRaise == b.armRaise && a.armSwing == b.armSwing && a.lean == b.lean &&
                              a.twist == b.twist && a.bob == b.bob && a.legSwing == b.legSwing;
            EXPECT_FALSE(same) << games[i] << " and " << games[j];
        }
}

TEST(DesktopFigure, HappyHopsWithArmsUpAngryShakesAndBothPass) {
    FigureInput in;
    in.sinceHappy = 0.5f * kHopSeconds;
    const FigurePose hop = PoseFor(in);
    EXPECT_GT(hop.bob, 0.1f);
    EXPECT_GT(hop.armRaise, 2.f);
    in.sinceHappy = kHopSeconds + 0.01f;
    EXPECT_EQ(PoseFor(in).bob, 0.f);

    FigureInput angry;
    angry.sinceAngry = 0.03f;
    EXPECT_NE(PoseFor(angry).shake, 0.f);
    angry.sinceAngry = kShakeSeconds;
    EXPECT_EQ(PoseFor(angry).shake, 0.f);
}

TEST(DesktopFigure, PartsAreToldApartByHeight) {
    EXPECT_EQ(ClassifyPart(0.4f, 1.7f), FigurePart::Legs);
    EXPECT_EQ(ClassifyPart(1.0f, 1.7f), FigurePart::Body);
    EXPECT_EQ(ClassifyPart(1.6f, 1.7f), FigurePart::Head);
}

TEST(DesktopFigure, LimbsStayJoinedToTheBodyInEveryPose) {
    // A figure like the customers: legs block 0..0.8, shirt 0.8..1.4, head on top.
    const float hip = 0.8f;
    const Mat4 legs = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 0.4f, 0.f)), Vec3(0.35f, 0.8f, 0.25f));
    const Mat4 shirt = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 1.1f, 0.f)), Vec3(0.45f, 0.3f, 0.28f));
    const Mat4 head = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 1.6f, 0.f)), Vec3(0.22f));
    const ArmRig arms = ArmsFor(shirt, {0.5f, 1.f, 0.5f}, 1.7f);  // the shirt mesh is a capsule, 2 high
    EXPECT_NEAR(arms.length, kArmShare * 1.7f, 1e-4f);
    EXPECT_LT(arms.centre.y, 1.4f);  // just under the shirt's top
    EXPECT_GT(arms.centre.y, 1.3f);
    EXPECT_GT(arms.reach, 0.225f);  // outside the shirt
    // A body piece reaching up to the chin still gets its shoulders where a figure has them.
    const Mat4 tall = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 1.06f, 0.f)), Vec3(0.45f, 0.6f, 0.28f));
    EXPECT_LT(ArmsFor(tall, {0.5f, 1.f, 0.5f}, 1.7f).centre.y, kShoulderShare * 1.7f);
    FigurePose poses[3];
    poses[1].legSwing = 0.4f, poses[1].armSwing = -0.3f, poses[1].bob = 0.03f;
    poses[2].lean = 0.3f, poses[2].twist = 0.2f, poses[2].armRaise = 1.4f, poses[2].shake = 0.02f;
    for (const FigurePose& p : poses) {
        const Mat4 body = BodyOffset(p);
        for (int side : {-1, 1}) {
            // Each leg hangs from its own hip point, half the block wide, and reaches the ground at rest.
            const Mat4 leg = LegMatrix(p, legs, side);
            const Vec3 top = Apply(leg, {0.f, 0.5f, 0.f});
            EXPECT_NEAR(glm::distance(top, Apply(body, {side * 0.35f * 0.25f, hip, 0.f})), 0.f, 1e-4f);
            EXPECT_NEAR(glm::length(Vec3(leg[0])), 0.45f * 0.35f, 1e-4f);
            if (p.legSwing == 0.f) {
                EXPECT_NEAR(Apply(leg, {0.f, -0.5f, 0.f}).y, p.bob, 1e-4f);
            }

            // Each arm's top stays at its shoulder as the upper body moves.
            const Mat4 arm = ArmMatrix(p, hip, arms, side);
            const Vec3 shoulder =
                Apply(UpperBodyMotion(p, hip), arms.centre + Vec3(side * arms.reach, 0.f, 0.f));
            EXPECT_NEAR(glm::distance(Apply(arm, {0.f, 1.f, 0.f}), shoulder), 0.f, 1e-4f);
        }
        // The head keeps its place on the shirt.
        const Vec3 neck = Apply(BodyPartMatrix(p, hip, shirt), {0.f, 0.f, 0.f});
        const Vec3 skull = Apply(HeadMatrix(p, hip, head), {0.f, 0.f, 0.f});
        EXPECT_NEAR(glm::distance(neck, skull), 0.5f, 1e-4f);
    }
    // Arms raised a quarter turn point the way the figure faces.
    FigurePose raised;
    raised.armRaise = 1.5707964f;
    const Mat4 arm = ArmMatrix(raised, hip, arms, -1);
    const Vec3 along = Apply(arm, {0.f, -1.f, 0.f}) - Apply(arm, {0.f, 1.f, 0.f});
    EXPECT_NEAR(along.z, arms.length, 1e-4f);
    EXPECT_NEAR(along.y, 0.f, 1e-4f);
}

// Every motion a figure is drawn in, each sampled over two seconds.
std::vector<std::pair<const char*, FigureInput>> EveryMotion() {
    std::vector<std::pair<const char*, FigureInput>> all;
    const auto add = [&](const char* name, auto change) {
        FigureInput in;
        in.phase = 0.3f;
        change(in);
        all.emplace_back(name, in);
    };
    add("standing", [](FigureInput&) {});
    add("stretching", [](FigureInput& in) { in.idle = 0.3f; });
    add("looking round", [](FigureInput& in) { in.idle = 0.6f; });
    add("shifting weight", [](FigureInput& in) { in.idle = 0.9f; });
    add("walking", [](FigureInput& in) { in.blend = kWalkBlend; });
    add("buttons", [](FigureInput& in) { in.exercise = 0.1f, in.blend = 1.f; });
    add("riding", [](FigureInput& in) { in.exercise = 0.2f, in.blend = 1.f; });
    add("grabbing", [](FigureInput& in) { in.exercise = 0.21f, in.blend = 1.f; });
    add("dancing", [](FigureInput& in) { in.exercise = 0.22f, in.blend = 1.f; });
    add("aiming", [](FigureInput& in) { in.exercise = 0.3f, in.blend = 1.f; });
    add("swimming", [](FigureInput& in) { in.exercise = 0.4f, in.blend = 1.f; });
    add("strolling", [](FigureInput& in) { in.walking = true; });
    add("cheering", [](FigureInput& in) { in.cheering = true; });
    add("fighting", [](FigureInput& in) { in.fighting = true; });
    add("club dance", [](FigureInput& in) { in.dancing = true; });
    add("club dance, arms up", [](FigureInput& in) { in.dancing = true, in.blend = 1.f; });
    add("a happy hop", [](FigureInput& in) { in.sinceHappy = 0.5f * kHopSeconds; });
    add("an angry shake", [](FigureInput& in) { in.sinceAngry = 0.2f; });
    return all;
}

TEST(DesktopFigure, TheHeadSitsOnItsNeckAndTheNeckGoesIntoTheTorsoInEveryPose) {
    // Figures made as the venue makes them: legs to 0.45 of the height, the body piece over them, a head
    // 0.22 across at the top; in a shirt, in the gym vest, or in trunks (a bare torso is drawn).
    struct Outfit {
        const char* name;
        float share;  // of the body piece's height, centred where the shirt is
        bool trunks;
    };
    const Outfit outfits[] = {{"shirt", 1.f, false}, {"vest", 0.9f, false}, {"trunks", 0.f, true}};
    for (float height : {1.62f, 1.72f, 1.8f})
        for (const Outfit& outfit : outfits) {
            const float leg = 0.45f * height, body = 0.35f * height;
            const Mat4 torso = outfit.trunks
                                   ? BareTorsoRest(height, leg)
                                   : glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, leg + 0.5f * body, 0.f)),
                                                Vec3(0.45f, body * outfit.share, 0.28f));
            const Mat4 head =
                glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, height - 0.11f, 0.f)), Vec3(0.22f));
            for (const auto& [motion, input] : EveryMotion())
                for (int i = 0; i < 50; ++i) {
                    FigureInput in = input;
                    in.time = 0.04f * static_cast<float>(i);
                    const FigurePose pose = PoseFor(in);
                    const Mat4 skull = HeadMatrix(pose, leg, head);
                    const Limb neck = NeckLimb(skull);
                    // The neck starts inside the head and runs on below its chin...
                    const Vec3 centre = Apply(skull, Vec3(0.f)), chin = Apply(skull, {0.f, -0.5f, 0.f});
                    ASSERT_NEAR(glm::distance(neck.from, centre), 0.f, 1e-4f) << motion;
                    ASSERT_LT(glm::dot(neck.to - chin, centre - chin), 0.f)
                        << outfit.name << " " << height << " m, " << motion << ": the neck ends in the head";
                    // ...down into the torso: its foot lies inside the torso's box as the torso is posed.
                    const Vec3 foot = Apply(glm::inverse(BodyPartMatrix(pose, leg, torso)), neck.to);
                    ASSERT_LT(std::abs(foot.x), 0.5f) << outfit.name << " " << height << " m, " << motion;
                    ASSERT_LT(std::abs(foot.z), 0.5f) << outfit.name << " " << height << " m, " << motion;
                    ASSERT_LT(foot.y, 0.45f)
                        << outfit.name << " " << height << " m, " << motion << ": a gap under the head";
                    ASSERT_GT(foot.y, -0.5f)
                        << outfit.name << " " << height << " m, " << motion << ": the neck pokes out below";
                    // A neck, not a second body: narrower than the head and than the torso.
                    ASSERT_LT(neck.thickness, 0.6f * 0.22f);
                    ASSERT_LT(neck.thickness, 0.5f * glm::length(Vec3(torso[0])));
                }
        }
}

TEST(DesktopFigure, CheeringArmsGoUpAndOutAndEachPoseMovesItsLimbsAsItsActionDoes) {
    const float hip = 0.8f;
    const Mat4 shirt = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 1.1f, 0.f)), Vec3(0.45f, 0.6f, 0.28f));
    const ArmRig rig = ArmsFor(shirt, {0.5f, 1.f, 0.5f}, 1.72f);
    const auto hand = [&](const FigureInput& in, int side) {
        return ArmLimb(PoseFor(in), hip, rig, side).to;
    };
    FigureInput cheer;
    cheer.cheering = true;
    for (int side : {-1, 1}) {
        const Vec3 shoulder = ArmLimb(PoseFor(cheer), hip, rig, side).from;
        const Vec3 h = hand(cheer, side);
        EXPECT_GT(h.y, shoulder.y + 0.2f) << "a cheering hand is over the head";
        EXPECT_GT(side * (h.x - shoulder.x), 0.1f) << "the arms open in a V";
    }
    // Playing at a station the hands are out in front, at the controls; walking they swing either side.
    FigureInput play;
    play.exercise = 0.1f;
    play.blend = 1.f;
    EXPECT_GT(hand(play, 1).z, 0.4f);
    FigureInput walk;
    walk.blend = kWalkBlend;
    float front = -1.f, back = 1.f;
    for (int i = 0; i < 60; ++i) {
        walk.time = 0.02f * static_cast<float>(i);
        front = std::max(front, hand(walk, -1).z);
        back = std::min(back, hand(walk, -1).z);
    }
    EXPECT_GT(front, 0.15f);
    EXPECT_LT(back, -0.15f);
}

TEST(DesktopFigure, HandsGoToTheirGoalsAsFarAsTheArmReaches) {
    FigurePose pose;
    ArmRig rig;
    rig.centre = {0.f, 1.4f, 0.f};
    rig.reach = 0.2f;
    rig.length = 0.6f;
    rig.thickness = 0.08f;
    const Limb arm = ArmLimb(pose, 0.8f, rig, 1);
    EXPECT_NEAR(glm::length(arm.to - arm.from), rig.length, 1e-4f);
    EXPECT_LT(arm.to.y, arm.from.y);  // hanging

    struct Case {
        const char* name;
        Vec3 goal;
        float weight;
        Vec3 hand;
    };
    const Vec3 shoulder = arm.from;
    const Vec3 nearGoal = shoulder + Vec3(0.f, 0.f, 0.5f);
    const Vec3 farGoal = shoulder + Vec3(0.f, 0.f, 5.f);
    const Case cases[] = {
        {"no weight keeps the pose", nearGoal, 0.f, arm.to},
        {"full weight puts the hand on the goal", nearGoal, 1.f, nearGoal},
        {"half weight goes half way", nearGoal, 0.5f, (arm.to + nearGoal) * 0.5f},
        {"a goal out of reach gets the arm stretched towards it", farGoal, 1.f,
         shoulder + Vec3(0.f, 0.f, kMaxReach * rig.length)},
        {"a weight above 1 counts as 1", nearGoal, 3.f, nearGoal},
    };
    for (const Case& c : cases) {
        const Limb l = Reach(arm, c.goal, c.weight);
        EXPECT_NEAR(glm::length(l.to - c.hand), 0.f, 1e-4f) << c.name;
        EXPECT_EQ(l.from, arm.from) << c.name << ": the shoulder stays";
        // The capsule drawn for it runs from the shoulder to the hand.
        const Mat4 m = LimbMatrix(l);
        EXPECT_NEAR(glm::length(Apply(m, {0.f, 1.f, 0.f}) - l.to), 0.f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(Apply(m, {0.f, -1.f, 0.f}) - l.from), 0.f, 1e-4f) << c.name;
    }
}

TEST(DesktopFigure, FacesShowTheMoodAndStayOnTheHead) {
    const Mood calm = MoodFor(1e9f, 1e9f);
    const Mood glad = MoodFor(0.1f, 1e9f);
    const Mood cross = MoodFor(1e9f, 0.1f);
    EXPECT_EQ(calm.happy + calm.angry, 0.f);
    EXPECT_GT(glad.happy, 0.9f);
    EXPECT_GT(cross.angry, 0.9f);
    EXPECT_EQ(MoodFor(0.1f, 0.5f).angry, 0.f) << "the later reaction wins";
    EXPECT_EQ(MoodFor(kMoodSeconds + 0.1f, 1e9f).happy, 0.f) << "a mood passes";

    const Mat4 head = glm::scale(glm::translate(Mat4(1.f), {0.f, 1.6f, 0.f}), Vec3(0.22f));
    const auto width = [&](const Mood& m) {
        return glm::length(Vec3(FaceMatrix(head, FaceFeature::Mouth, m)[0]));
    };
    EXPECT_GT(width(glad), width(calm));
    EXPECT_LT(width(cross), width(calm));
    for (int k = 0; k < kFaceFeatures; ++k) {
        const Vec3 at = Apply(FaceMatrix(head, static_cast<FaceFeature>(k), calm), Vec3(0.f));
        EXPECT_LT(glm::length(at - Vec3(0.f, 1.6f, 0.f)), 0.22f) << "feature " << k << " off the head";
        if (static_cast<FaceFeature>(k) != FaceFeature::Hair) {
            EXPECT_GT(at.z, 0.f) << "feature " << k << " is not on the face's side";
        }
    }
}

TEST(DesktopFigure, AnArmReachesForItsHandsGoalByTheGoalsWeight) {
    const float hip = 0.8f;
    const Mat4 shirt = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, 1.1f, 0.f)), Vec3(0.45f, 0.3f, 0.28f));
    const ArmRig arms = ArmsFor(shirt, {0.5f, 1.f, 0.5f}, 1.7f);
    const FigurePose still;
    for (int side : {-1, 1}) {
        const Vec3 shoulder = arms.centre + Vec3(side * arms.reach, 0.f, 0.f);
        // A handle in front of the figure, at the height of its hips, a little nearer than the arm is long.
        const Vec3 handle = shoulder + Vec3(0.f, -0.3f, 0.5f);
        HandGoal goal{1.f, handle};
        const Mat4 arm = ArmMatrix(still, hip, arms, side, goal);
        EXPECT_NEAR(glm::distance(Apply(arm, {0.f, 1.f, 0.f}), shoulder), 0.f, 1e-4f)
            << "joined at the shoulder";
        EXPECT_NEAR(glm::distance(Apply(arm, {0.f, -1.f, 0.f}), handle), 0.f, 1e-3f)
            << "the hand on the handle";
        // Half the weight: half way between hanging and reaching.
        goal.weight = 0.5f;
        const Vec3 hand = Apply(ArmMatrix(still, hip, arms, side, goal), {0.f, -1.f, 0.f});
        const Vec3 hanging = Apply(ArmMatrix(still, hip, arms, side), {0.f, -1.f, 0.f});
        EXPECT_GT(hand.z, hanging.z + 0.1f);
        EXPECT_LT(glm::distance(hand, handle), glm::distance(hanging, handle));
        // No weight: the pose's own arm.
        goal.weight = 0.f;
        EXPECT_EQ(ArmMatrix(still, hip, arms, side, goal), ArmMatrix(still, hip, arms, side));
    }
}

TEST(DesktopFigure, TheCrowdsParametersEachMoveTheFigure) {
    FigureInput base;
    base.time = 1.3f;
    const FigurePose rest = PoseFor(base);
    const auto moved = [&](const FigurePose& p) {
        return p.armRaise != rest.armRaise || p.twist != rest.twist || p.shake != rest.shake ||
               p.walk != rest.walk;
    };
    for (float idle : {0.3f, 0.6f, 0.9f}) {
        FigureInput in = base;
        in.idle = idle;
        EXPECT_TRUE(moved(PoseFor(in))) << "idle variant " << idle;
    }
    FigureInput walker = base, cheer = base, fight = base, dance = base, dance2 = base;
    walker.walking = true;
    cheer.cheering = true;
    fight.fighting = true;
    dance.dancing = true;
    dance2.dancing = true;
    dance2.blend = 1.f;
    EXPECT_EQ(PoseFor(walker).walk, 1.f);
    EXPECT_GT(PoseFor(cheer).armRaise, 2.f) << "cheering arms go up";
    EXPECT_TRUE(moved(PoseFor(fight)));
    EXPECT_EQ(PoseFor(dance2).walk, 0.f) << "a dancer's Blend picks the dance, it is no walk";
    EXPECT_NE(PoseFor(dance).armRaise, PoseFor(dance2).armRaise) << "two dances";
    // A variant only shows while the figure stands still.
    FigureInput walking = base;
    walking.blend = 0.5f;
    const float walkingTwist = PoseFor(walking).twist;
    walking.idle = 0.6f;
    EXPECT_EQ(PoseFor(walking).twist, walkingTwist);
}

}  // namespace
}  // namespace brass::desktop
