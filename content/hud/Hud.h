#pragma once
// The heads-up display and the interface panels of the gameplay scene, laid out at 1920x1080.
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace brass {
class UIManager;
}

namespace brass::content {

/// Builds the canvases, every widget, and the UIManager that holds them.
UIManager& BuildHud(bh::Scene& scene, bh::Camera* camera);

}  // namespace brass::content
