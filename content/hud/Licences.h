#pragma once
// What the licences open in the venue: the expansion's and the pool's timelines (the wall that gives way)
// and the mess the expansion hall is opened with, from content/data/licences.json.
#include "platform/scene/Scene.h"

namespace brass {
class GarbageHandler;
class GymManager;
}  // namespace brass

namespace brass::content {

/// Builds the two timelines over the walls that the expansion and pool licences take away, and the
/// pre-placed expansion mess from the mess templates; all hidden until a purchase shows them. Needs the
/// hall's walls on `venue` and the templates on `mess`.
void BuildLicenceEffects(bh::Scene& scene, GymManager& venue, const GarbageHandler& mess);

}  // namespace brass::content
