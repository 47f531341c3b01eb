#pragma once
// The player's settings and the venue's look in the gameplay scene: the pause screen, the settings screen,
// the language panel, the name-and-logo panel with the venue's sign, the customisation panel with the
// floor and roof styles, and the cameras that frame the sign and the walls, from content/data/settings.json.
#include "platform/scene/Scene.h"

namespace brass {
class TabletHandler;
class UIManager;
}  // namespace brass

namespace brass::content {

/// Builds those panels on the HUD's main canvas and binds them: the HUD's pause button pauses, the tablet's
/// venue screen opens the name-and-logo and customisation panels. Call after the hall and the tablet exist.
void BuildSettings(bh::Scene& scene, UIManager& ui, TabletHandler& tablet);

}  // namespace brass::content
