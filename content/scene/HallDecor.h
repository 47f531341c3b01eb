#pragma once
// The hall's pictures from content/data/decor.json: windows through the side walls that show the sky of
// the hour, posters, and the venue's logo over the entrance, inside and out.
#include "platform/scene/Scene.h"

namespace brass::content {

/// Builds them under `hall`.
void BuildHallDecor(bh::Scene& scene, bh::Transform& hall);

}  // namespace brass::content
