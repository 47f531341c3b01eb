#pragma once
// How the renderer moves a figure (an object with an Animator) without touching the scene: a pose from the
// animator's parameters, and the matrices of the figure's parts in the figure's own space (Y up, Z the way
// it faces, X to its right). The parts are told apart by height: legs below kLegTop of the figure's height,
// the head above kHeadBottom, the body between. The legs block is drawn as two legs, and a body tall enough
// to be a shirt gets two arms, so a walk reads as a walk.
//
// Parameters read, as the game writes them:
//   "Blend"      0 standing .. kWalkBlend walking (higher while it blends towards playing)
//   "excersice"  0, or which game the figure is playing: ~0.1 buttons, ~0.2 riding, ~0.21 grabbing,
//                ~0.22 dancing, ~0.3 aiming, ~0.4 swimming
//   "Happy", "Angry" triggers: a short hop with the arms up, a shake
//   "idle"       0 the plain idle, else a variant while standing: ~0.3 a stretch, ~0.6 a look around,
//                ~0.9 a shift of weight from foot to foot
//   "Walk"       bool: a background walker's stride (its object moves it)
//   "Cheer"      bool: arms up, pumping
//   "FightA", "FightB"  bools: a boxer's guard and punches
//   "DanceM", "DanceF"  bools: a dance; "Blend" 0 or 1 picks which of two
//   limb goals   the left and right hand's IK goal, where its position weight is above 0: the arm reaches
//                from its shoulder towards the goal's position, by that weight (the feet's goals are not
//                drawn). Whoever draws the figures next keeps reading exactly these.
//   "walk", and "dirt", "garbage", "smell", "fix" bools of the hired workers: walking, or at work
#include <array>

#include "platform/base/Math.h"

namespace brass::desktop {

struct FigureInput {
    float blend = 0.f;
    float exercise = 0.f;
    float time = 0.f;         ///< [s] game time
    float phase = 0.f;        ///< [0, 1) so figures side by side do not move in step
    float sinceHappy = 1e9f;  ///< [s] since the last "Happy"
    float sinceAngry = 1e9f;  ///< [s] since the last "Angry"
    float idle = 0.f;         ///< "idle"
    bool walking = false;     ///< "Walk"
    bool cheering = false;    ///< "Cheer"
    bool fighting = false;    ///< "FightA" or "FightB"
    bool dancing = false;     ///< "DanceM" or "DanceF"
};

/// Angles are radians; forward swings and raises are positive.
struct FigurePose {
    float walk = 0.f;       ///< [0, 1] how much of a walk is in the pose
    float bob = 0.f;        ///< [m] lift of the whole figure
    float shake = 0.f;      ///< [m] sideways offset of the whole figure
    float legSwing = 0.f;   ///< the left leg forward; the right one mirrors it
    float armSwing = 0.f;   ///< the left arm forward; the right one mirrors it
    float armRaise = 0.f;   ///< both arms forward from hanging
    float armSpread = 0.f;  ///< both arms out to the sides (a cheer's V)
    float lean = 0.f;       ///< the upper body forward, about the hips
    float twist = 0.f;      ///< the upper body turned about the vertical, left shoulder forward
    float breathe = 0.f;    ///< the chest wider by this fraction
};

inline constexpr float kWalkBlend = 0.5f;
/// The play a hired worker at work is drawn with (its animator has bools, not a play value): grabbing.
inline constexpr float kWorkerAtWork = 0.21f;
inline constexpr float kLegTop = 0.3f;
inline constexpr float kHeadBottom = 0.8f;
inline constexpr float kHopSeconds = 0.6f;
inline constexpr float kShakeSeconds = 0.8f;

FigurePose PoseFor(const FigureInput& in);

enum class FigurePart { Legs, Body, Head };
/// Which part a piece is, from the height of its centre over the figure's feet.
FigurePart ClassifyPart(float centreHeight, float figureHeight);

/// The whole figure's offset (bob and shake).
bh::Mat4 BodyOffset(const FigurePose& pose);
/// The upper body's motion (lean and twist about the hip point, after the body offset); the body, the head
/// and the arms follow it.
bh::Mat4 UpperBodyMotion(const FigurePose& pose, float hipHeight);
/// One of the two legs drawn for the legs block whose rest matrix (figure space, unit mesh) is `rest`: the
/// left (side -1) or right (side +1) half of it, swung about its top.
bh::Mat4 LegMatrix(const FigurePose& pose, const bh::Mat4& rest, int side);
/// The body (shirt) piece, breathing about its centre and carried by the upper body.
bh::Mat4 BodyPartMatrix(const FigurePose& pose, float hipHeight, const bh::Mat4& rest);
/// The head, carried by the upper body.
bh::Mat4 HeadMatrix(const FigurePose& pose, float hipHeight, const bh::Mat4& rest);

struct ArmRig {
    bh::Vec3 centre{0.f};   ///< figure space, midway between the shoulders
    float reach = 0.f;      ///< [m] from there out to each shoulder, along X
    float length = 0.f;     ///< [m]
    float thickness = 0.f;  ///< [m]
};
/// A body piece gets arms when it is at least this share of the figure's height (a shirt, not swimwear).
inline constexpr float kArmMinBodyShare = 0.25f;
/// The arms of a body piece whose rest matrix is `rest`, drawn with a unit mesh of half-size `meshHalf`, on
/// a figure `figureHeight` tall: at the piece's sides, from its top but no higher than kShoulderShare of the
/// figure, kArmShare of the figure long.
inline constexpr float kShoulderShare = 0.82f;
inline constexpr float kArmShare = 0.38f;
ArmRig ArmsFor(const bh::Mat4& rest, bh::Vec3 meshHalf, float figureHeight);
/// A hand's limb goal in the figure's own space.
struct HandGoal {
    float weight = 0.f;  ///< [0, 1]; 0 leaves the arm to the pose
    bh::Vec3 target{0.f};
};
/// An arm as a unit capsule (2 high, radius 0.5) hanging from its shoulder, side -1 left, +1 right; with a
/// goal of weight above 0 it turns (and stretches a little) towards the goal by that weight.
bh::Mat4 ArmMatrix(const FigurePose& pose, float hipHeight, const ArmRig& rig, int side,
                   const HandGoal& goal = {});

/// A limb from one joint to its end (figure space), drawn as a capsule of `thickness`.
struct Limb {
    bh::Vec3 from{0.f}, to{0.f};
    float thickness = 0.f;
};
/// The arm of ArmMatrix as a limb, shoulder to hand.
Limb ArmLimb(const FigurePose& pose, float hipHeight, const ArmRig& rig, int side);
/// The arm pulled towards a hand goal by `weight` [0, 1]: at 1 the hand is on the goal, or as near as an
/// arm of kMaxReach times its length lets it; at 0 the pose's own arm.
///
/// The contract with the game: the Animator's LeftHand/RightHand IK goals (SetIKPosition, world space) with
/// a position weight above 0 (SetIKPositionWeight) are where the figure's hands go, the weight blending from
/// the animated arm; whoever sets them (hands on a machine's controls, a held tray) sets them every frame it
/// wants them and the weight back to 0 to let go.
inline constexpr float kMaxReach = 1.6f;
Limb Reach(const Limb& arm, bh::Vec3 goal, float weight);
/// The matrix that draws a limb with the unit capsule.
bh::Mat4 LimbMatrix(const Limb& limb);

/// The face on a head drawn with the unit sphere by `head`: eyes, brows, nose, mouth and hair, placed on the
/// head's front (+Z). A happy figure smiles wide with raised brows; an angry one frowns.
enum class FaceFeature { LeftEye, RightEye, LeftBrow, RightBrow, Nose, Mouth, Hair, Fringe };
inline constexpr int kFaceFeatures = 8;
struct Mood {
    float happy = 0.f;  ///< [0, 1]
    float angry = 0.f;  ///< [0, 1]
};
/// Mood from the time since the last reactions: full at the trigger, fading over kMoodSeconds.
inline constexpr float kMoodSeconds = 2.5f;
Mood MoodFor(float sinceHappy, float sinceAngry);
/// The matrix of one feature, for the unit sphere (eyes, nose, hair) or the unit cube (brows, mouth).
bh::Mat4 FaceMatrix(const bh::Mat4& head, FaceFeature feature, const Mood& mood);
/// Whether a feature is drawn with the cube (else the sphere).
bool FaceFeatureIsBox(FaceFeature feature);

/// The head is drawn with its neck, in the head's unit sphere (radius 0.5): a column kNeckRadius of the
/// head's size thick from its centre down kNeckReach head sizes, past the head and into the torso, so head
/// and body stay joined whatever the figure's proportions and pose (the two move together).
inline constexpr float kNeckRadius = 0.26f;
inline constexpr float kNeckReach = 1.45f;
/// The neck of a head drawn by `head` (figure space): from the head's centre down to its foot.
Limb NeckLimb(const bh::Mat4& head);

/// A figure with no shirt (in the pool, in trunks) is drawn with a bare torso from its hips to its
/// shoulders: the rest matrix of that torso (figure space) for a figure `figureHeight` tall with its hips
/// at `hipHeight`, drawn with the kit's torso in the unit box.
inline constexpr float kTorsoTopShare = 0.8f;
bh::Mat4 BareTorsoRest(float figureHeight, float hipHeight);

/// A shoe under a leg drawn with the unit cube by `leg`.
bh::Mat4 ShoeMatrix(const bh::Mat4& leg);

}  // namespace brass::desktop
