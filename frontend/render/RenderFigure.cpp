#include "frontend/render/RenderFigure.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace brass::desktop {

using bh::Mat4;
using bh::Vec3;

namespace {

constexpr float kTau = 6.28318530718f;
constexpr Vec3 kX{1.f, 0.f, 0.f};
constexpr Vec3 kY{0.f, 1.f, 0.f};

float Wave(float time, float hertz, float phase) { return std::sin(kTau * (time * hertz + phase)); }

// The motion at a station, by which game is being played.
void AddPlay(FigurePose& p, float exercise, float t, float phase) {
    if (exercise < 0.15f) {  // buttons and a stick: arms out, hands tapping in turn
        p.armRaise = 1.1f;
        p.armSwing = 0.12f * Wave(t, 3.5f, phase);
        p.lean = 0.1f;
    } else if (exercise < 0.205f) {  // riding: low over the bars, leaning into the bends
        p.armRaise = 1.2f;
        p.lean = 0.3f;
        p.twist = 0.12f * Wave(t, 0.6f, phase);
        p.bob = 0.01f * Wave(t, 4.f, phase);
    } else if (exercise < 0.215f) {  // the grabber: arms out, steering it slowly
        p.armRaise = 1.f + 0.1f * Wave(t, 0.8f, phase);
        p.armSwing = 0.08f * Wave(t, 0.8f, phase + 0.25f);
        p.lean = 0.05f;
    } else if (exercise < 0.25f) {  // dancing: bouncing, turning, arms and legs going
        p.bob = 0.06f * std::abs(Wave(t, 1.2f, phase));
        p.twist = 0.3f * Wave(t, 0.6f, phase);
        p.armRaise = 0.6f;
        p.armSwing = 0.9f * Wave(t, 1.2f, phase);
        p.legSwing = 0.25f * Wave(t, 1.2f, phase);
    } else if (exercise < 0.35f) {  // aiming: both arms up and forward, a kick as it fires
        p.armRaise = 1.45f;
        p.twist = 0.15f * Wave(t, 0.4f, phase);
        p.lean = 0.04f * std::max(0.f, Wave(t, 3.f, phase));
    } else {  // swimming: long strokes, kicking
        p.armRaise = 1.3f;
        p.armSwing = 1.4f * Wave(t, 0.7f, phase);
        p.legSwing = 0.3f * Wave(t, 1.4f, phase);
        p.bob = 0.04f * Wave(t, 0.7f, phase + 0.25f);
    }
}

// The background figures' motions.
void AddCrowd(FigurePose& p, const FigureInput& in) {
    const float t = in.time;
    if (in.dancing) {
        if (in.blend < 0.5f) {  // the first dance: the bounce and turn of the dance machine
            AddPlay(p, 0.22f, t, in.phase);
        } else {  // the second: arms overhead, swaying
            p.armRaise = 2.4f + 0.3f * Wave(t, 1.f, in.phase);
            p.armSwing = 0.25f * Wave(t, 1.f, in.phase);
            p.armSpread = 0.3f;
            p.twist = 0.2f * Wave(t, 0.5f, in.phase);
            p.bob = 0.05f * std::abs(Wave(t, 1.f, in.phase));
        }
    } else if (in.fighting) {  // guard up, a punch now and then from either side
        p.armRaise = 1.3f;
        p.armSwing = 0.5f * Wave(t, 1.6f, in.phase);
        p.lean = 0.12f;
        p.bob = 0.02f * std::abs(Wave(t, 1.6f, in.phase));
        p.twist = 0.15f * Wave(t, 1.6f, in.phase);
    } else if (in.cheering) {  // both arms up in a V, pumping
        p.armRaise = 2.3f + 0.35f * Wave(t, 1.5f, in.phase);
        p.armSpread = 0.4f;
        p.bob = 0.05f * std::abs(Wave(t, 1.5f, in.phase));
    } else if (in.walking) {
        p.walk = 1.f;
        const float stride = Wave(t, 0.9f, in.phase);
        p.legSwing = 0.45f * stride;
        p.armSwing = -0.35f * stride;
        p.bob = 0.035f * std::abs(stride);
        p.lean = 0.06f;
    }
}

// The idle variants of a figure standing still.
void AddIdle(FigurePose& p, float idle, float t, float phase) {
    if (idle < 0.15f) return;
    if (idle < 0.45f) {  // a stretch: the arms rise slowly and the chest opens
        p.armRaise = 1.6f + 0.8f * std::abs(Wave(t, 0.15f, phase));
        p.armSpread = 0.25f;
        p.lean = -0.08f;
    } else if (idle < 0.75f) {  // a look around
        p.twist = 0.35f * Wave(t, 0.2f, phase);
    } else {  // the weight shifts from foot to foot
        p.shake = 0.03f * Wave(t, 0.3f, phase);
        p.legSwing = 0.06f * Wave(t, 0.3f, phase);
    }
}

}  // namespace

FigurePose PoseFor(const FigureInput& in) {
    FigurePose p;
    const float t = in.time;
    if (in.dancing || in.fighting || in.cheering || in.walking) {
        AddCrowd(p, in);
    } else if (in.exercise > 0.f) {
        AddPlay(p, in.exercise, t, in.phase);
    } else {
        // A stride is two steps: the body rises at each, the legs swing once each way, the arms against them.
        p.walk = bh::Clamp01(in.blend / kWalkBlend);
        const float stride = Wave(t, 0.9f, in.phase);
        p.legSwing = p.walk * 0.45f * stride;
        p.armSwing = -p.walk * 0.35f * stride;
        p.bob = p.walk * 0.035f * std::abs(stride);
        p.lean = p.walk * 0.06f;
        if (p.walk == 0.f) AddIdle(p, in.idle, t, in.phase);
    }
    // Breathing, calmer while walking.
    p.breathe = 0.025f * (1.f - 0.5f * p.walk) * Wave(t, 0.25f, in.phase);

    if (in.sinceHappy >= 0.f && in.sinceHappy < kHopSeconds) {
        const float up = std::sin(3.14159265f * in.sinceHappy / kHopSeconds);
        p.bob += 0.18f * up;
        p.armRaise += (2.6f - p.armRaise) * up;
        p.armSpread += (0.45f - p.armSpread) * up;
    }
    if (in.sinceAngry >= 0.f && in.sinceAngry < kShakeSeconds) {
        const float fade = 1.f - in.sinceAngry / kShakeSeconds;
        p.shake = 0.035f * fade * Wave(in.sinceAngry, 9.f, 0.f);
        p.lean -= 0.12f * fade;
    }
    return p;
}

FigurePart ClassifyPart(float centreHeight, float figureHeight) {
    if (figureHeight <= 0.f) return FigurePart::Body;
    const float share = centreHeight / figureHeight;
    if (share < kLegTop) return FigurePart::Legs;
    if (share > kHeadBottom) return FigurePart::Head;
    return FigurePart::Body;
}

Mat4 BodyOffset(const FigurePose& pose) { return glm::translate(Mat4(1.f), Vec3(pose.shake, pose.bob, 0.f)); }

Mat4 UpperBodyMotion(const FigurePose& pose, float hipHeight) {
    const Vec3 hip{0.f, hipHeight, 0.f};
    Mat4 m = glm::translate(BodyOffset(pose), hip);
    m = glm::rotate(m, pose.lean, kX);
    m = glm::rotate(m, pose.twist, kY);
    return glm::translate(m, -hip);
}

Mat4 LegMatrix(const FigurePose& pose, const Mat4& rest, int side) {
    const float s = side < 0 ? -1.f : 1.f;
    const Vec3 offset = Vec3(rest[0]) * (0.25f * s);
    const Vec3 top = Vec3(rest * glm::vec4(0.f, 0.5f, 0.f, 1.f)) + offset;
    // A hanging limb swings forward (towards +Z) when turned backwards about X.
    Mat4 m = glm::translate(BodyOffset(pose), top);
    m = glm::rotate(m, s * pose.legSwing, kX);
    m = glm::translate(m, offset - top);
    return glm::scale(m * rest, Vec3(0.45f, 1.f, 1.f));
}

Mat4 BodyPartMatrix(const FigurePose& pose, float hipHeight, const Mat4& rest) {
    const float b = pose.breathe;
    return glm::scale(UpperBodyMotion(pose, hipHeight) * rest, Vec3(1.f + b, 1.f + 0.3f * b, 1.f + b));
}

Mat4 HeadMatrix(const FigurePose& pose, float hipHeight, const Mat4& rest) {
    return UpperBodyMotion(pose, hipHeight) * rest;
}

ArmRig ArmsFor(const Mat4& rest, Vec3 meshHalf, float figureHeight) {
    const float width = 2.f * meshHalf.x * glm::length(Vec3(rest[0]));
    ArmRig rig;
    rig.thickness = std::clamp(0.19f * width, 0.05f, 0.12f);
    rig.reach = 0.5f * width + 0.5f * rig.thickness;
    rig.length = kArmShare * figureHeight;
    rig.centre = Vec3(rest * glm::vec4(0.f, meshHalf.y, 0.f, 1.f));
    rig.centre.y = std::min(rig.centre.y, kShoulderShare * figureHeight) - 0.6f * rig.thickness;
    return rig;
}

Mat4 ArmMatrix(const FigurePose& pose, float hipHeight, const ArmRig& rig, int side, const HandGoal& goal) {
    const float s = side < 0 ? -1.f : 1.f;
    const float forward = pose.armRaise - s * pose.armSwing;
    Mat4 m = glm::translate(UpperBodyMotion(pose, hipHeight), rig.centre + Vec3(s * rig.reach, 0.f, 0.f));
    m = glm::rotate(m, -forward, kX);
    m = glm::rotate(m, s * pose.armSpread, Vec3(0.f, 0.f, 1.f));
    m = glm::translate(m, Vec3(0.f, -0.5f * rig.length, 0.f));
    m = glm::scale(m, Vec3(rig.thickness, 0.5f * rig.length, rig.thickness));
    if (bh::Clamp01(goal.weight) <= 0.f) return m;
    // Reaching: the hand pulled towards the goal, the capsule's top still at the shoulder.
    const Vec3 centre(m[3]);
    const Vec3 half(m[1]);
    const Limb arm = Reach(Limb{centre + half, centre - half, rig.thickness}, goal.target, goal.weight);
    return LimbMatrix(Limb{arm.to, arm.from, arm.thickness});
}

Limb ArmLimb(const FigurePose& pose, float hipHeight, const ArmRig& rig, int side) {
    const Mat4 m = ArmMatrix(pose, hipHeight, rig, side);
    const Vec3 centre(m[3]);
    const Vec3 half(m[1]);  // the capsule's centre to its end, along its length
    // The capsule hangs from the shoulder: its top is the shoulder, its bottom the hand.
    return Limb{centre + half, centre - half, rig.thickness};
}

Limb Reach(const Limb& arm, Vec3 goal, float weight) {
    weight = bh::Clamp01(weight);
    if (weight <= 0.f) return arm;
    const float length = glm::length(arm.to - arm.from);
    Vec3 toGoal = goal - arm.from;
    const float dist = glm::length(toGoal);
    if (dist > kMaxReach * length && dist > 0.f) toGoal *= kMaxReach * length / dist;
    Limb out = arm;
    out.to = arm.to + (arm.from + toGoal - arm.to) * weight;
    return out;
}

Mat4 LimbMatrix(const Limb& limb) {
    const Vec3 along = limb.to - limb.from;
    const float length = std::max(glm::length(along), 1e-4f);
    const Vec3 y = along / length;
    // Any axis across the limb will do for a round capsule.
    const Vec3 seed = std::abs(y.x) < 0.9f ? kX : kY;
    const Vec3 x = glm::normalize(glm::cross(seed, y));
    const Vec3 z = glm::cross(x, y);
    Mat4 m(1.f);
    m[0] = glm::vec4(x * limb.thickness, 0.f);
    m[1] = glm::vec4(y * (0.5f * length), 0.f);
    m[2] = glm::vec4(z * limb.thickness, 0.f);
    m[3] = glm::vec4((limb.from + limb.to) * 0.5f, 1.f);
    return m;
}

Mood MoodFor(float sinceHappy, float sinceAngry) {
    const auto fade = [](float since) {
        return since >= 0.f && since < kMoodSeconds ? 1.f - since / kMoodSeconds : 0.f;
    };
    Mood m;
    m.happy = fade(sinceHappy);
    m.angry = fade(sinceAngry);
    // The later reaction wins.
    if (m.happy > 0.f && m.angry > 0.f) (sinceHappy < sinceAngry ? m.angry : m.happy) = 0.f;
    return m;
}

bool FaceFeatureIsBox(FaceFeature f) {
    return f == FaceFeature::LeftBrow || f == FaceFeature::RightBrow || f == FaceFeature::Mouth;
}

Mat4 FaceMatrix(const Mat4& head, FaceFeature f, const Mood& mood) {
    // In the unit sphere's space: radius 0.5, the face towards +Z.
    const float side = f == FaceFeature::LeftEye || f == FaceFeature::LeftBrow ? -1.f : 1.f;
    Mat4 m = head;
    switch (f) {
        case FaceFeature::LeftEye:
        case FaceFeature::RightEye:
            m = glm::translate(m, Vec3(side * 0.16f, 0.06f, 0.43f));
            return glm::scale(m, Vec3(0.11f, 0.14f * (1.f - 0.3f * mood.angry), 0.08f));
        case FaceFeature::LeftBrow:
        case FaceFeature::RightBrow: {
            const float lift = 0.04f * mood.happy - 0.02f * mood.angry;
            m = glm::translate(m, Vec3(side * 0.16f, 0.17f + lift, 0.42f));
            // Angry brows slant down towards the nose.
            m = glm::rotate(m, side * (0.5f * mood.angry - 0.15f * mood.happy), Vec3(0.f, 0.f, 1.f));
            return glm::scale(m, Vec3(0.16f, 0.035f, 0.05f));
        }
        case FaceFeature::Nose:
            m = glm::translate(m, Vec3(0.f, -0.04f, 0.48f));
            return glm::scale(m, Vec3(0.08f, 0.1f, 0.1f));
        case FaceFeature::Mouth: {
            m = glm::translate(m, Vec3(0.f, -0.2f + 0.02f * mood.happy, 0.44f));
            return glm::scale(
                m, Vec3(0.18f + 0.12f * mood.happy - 0.06f * mood.angry, 0.035f + 0.06f * mood.happy, 0.06f));
        }
        case FaceFeature::Hair:
            m = glm::translate(m, Vec3(0.f, 0.12f, -0.04f));
            return glm::scale(m, Vec3(1.08f, 0.82f, 1.06f));
        case FaceFeature::Fringe:
            m = glm::translate(m, Vec3(0.f, 0.3f, 0.3f));
            return glm::scale(m, Vec3(0.78f, 0.22f, 0.4f));
    }
    return m;
}

Limb NeckLimb(const Mat4& head) {
    const float size = glm::length(Vec3(head[0]));
    return Limb{Vec3(head * glm::vec4(0.f, 0.f, 0.f, 1.f)),
                Vec3(head * glm::vec4(0.f, -kNeckReach, 0.f, 1.f)), 2.f * kNeckRadius * size};
}

Mat4 BareTorsoRest(float figureHeight, float hipHeight) {
    const float top = kTorsoTopShare * figureHeight;
    const float height = std::max(top - hipHeight, 0.05f);
    const Vec3 size{0.23f * figureHeight, height, 0.14f * figureHeight};
    return glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, hipHeight + 0.5f * height, 0.f)), size);
}

Mat4 ShoeMatrix(const Mat4& leg) {
    return glm::scale(glm::translate(leg, Vec3(0.f, -0.46f, 0.14f)), Vec3(1.15f, 0.09f, 1.45f));
}

}  // namespace brass::desktop
