#pragma once
// The crowd's life, from content/data/crowd.json: idle variations and limb targeting on the customers, the
// stations' limb targets, the walkers in the street, the fighting ring and its crowd, the night club, and
// the clock events that start and end the ring and the club.
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass {
class GymManager;
}

namespace brass::content {

/// How a customer's idle variations and limb targeting are tuned.
struct FigureAnimation {
    float minIdleTime = 5.f;      // [game seconds]
    float maxIdleTime = 10.f;     // [game seconds]
    float variantDuration = 8.f;  // [game seconds]
    float ikWeight = 1.f;         // [0, 1]
};
/// The tuning in the data.
FigureAnimation CustomerAnimation();
/// Gives a figure (an object with an Animator) its idle variations and limb targeting.
void AnimateFigure(bh::GameObject& figure, const FigureAnimation& tuning);

/// Builds the background figures, the ring and the club, gives every station of `venue` its limb targets
/// and adds the ring's and the club's events to the day clock. After the stations are built.
void BuildCrowd(bh::Scene& scene, GymManager& venue);

}  // namespace brass::content
