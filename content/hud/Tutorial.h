#pragma once
// The first day's guide of the gameplay scene: its pointers, hands, lessons, objective banner, pick-ups and
// the mess of its steps, from content/data/tutorial.json.
#include "platform/scene/Scene.h"

namespace brass {
class GarbageHandler;
class GymManager;
class TabletHandler;
class TutorialManager;
class UIManager;
}  // namespace brass

namespace brass::content {

/// Builds the tutorial manager and everything its steps show; after the venue, the HUD, the upkeep and the
/// tablet exist.
TutorialManager& BuildTutorial(bh::Scene& scene, GymManager& venue, UIManager& ui, const GarbageHandler& mess,
                               TabletHandler& tablet);

}  // namespace brass::content
