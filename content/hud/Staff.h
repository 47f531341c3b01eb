#pragma once
// The venue's staff and bills: the cleaner and the mechanic (their figures, idle spots and way out), the
// staff-hiring screen and the bills screen of the tablet, from content/data/staff.json.
#include "platform/scene/Scene.h"

namespace brass {
class TabletHandler;
class UIManager;
}  // namespace brass

namespace brass::content {

/// Builds the workers, the hiring list and the bills list on their tablet screens. Call after the tablet.
void BuildStaff(bh::Scene& scene, TabletHandler& tablet, UIManager& ui);

}  // namespace brass::content
