#pragma once
// The play stations of the hall, from the "stations" list of content/data/brasshall.json.
#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"

namespace brass {
class GymManager;
}

namespace brass::content {

/// Builds every station and lists it, in data order, in the venue manager's `Machines`.
void BuildStations(bh::Scene& scene, const nlohmann::json& data, GymManager& venue);

}  // namespace brass::content
