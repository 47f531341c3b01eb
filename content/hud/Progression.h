#pragma once
// The daily missions and the achievements, with their panels' rows, from content/data/progression.json.
#include "platform/scene/Scene.h"

namespace brass {
class UIManager;
}

namespace brass::content {

/// Builds the two managers and fills the HUD's tasks and achievements panels with their rows' templates;
/// the tasks button gets the dot that says a task waits to be claimed.
void BuildProgression(bh::Scene& scene, UIManager& ui);

}  // namespace brass::content
