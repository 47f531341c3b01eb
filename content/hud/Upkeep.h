#pragma once
// The venue's upkeep: the mess templates and spawn areas, the task effect, and the player's broom, spray and
// wrench with their volumes and models, from content/data/upkeep.json.
#include "platform/scene/Scene.h"

namespace brass {
class GarbageHandler;
class UIManager;
}  // namespace brass

namespace brass::content {

/// Builds the mess spawner and the tools. `body` is the player's walking object (the tools' volumes go with
/// its facing), `eye` the camera pivot (the tool models are held in view). Call after the stations and the
/// HUD exist: the spawner's restore needs the bought stations and the meter. Returns the spawner.
GarbageHandler& BuildUpkeep(bh::Scene& scene, UIManager& ui, bh::Transform& body, bh::Transform& eye);

}  // namespace brass::content
