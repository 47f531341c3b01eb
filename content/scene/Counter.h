#pragma once
// The membership counter: the desk, its cameras and the screen of controls the counter view looks at.
#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"

namespace brass {
class CashCounterManager;
}

namespace brass::content {

CashCounterManager& BuildMembershipCounter(bh::Scene& scene, const nlohmann::json& counter);

}  // namespace brass::content
