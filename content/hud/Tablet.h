#pragma once
// The in-game tablet of the gameplay scene: its panel, tabs and screens, the station store on one of them,
// and the licence list, from content/data/tablet.json and content/data/licences.json.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Scene.h"

namespace brass {
class TabletHandler;
class UIManager;
}  // namespace brass

namespace brass::content {

/// One screen of the tablet, as the table in tablet.json lists it (its place there is its index).
struct TabletScreenInfo {
    std::string name;   ///< the screen's object name and the name the roles use
    std::string title;  ///< on its tab and over the screen
};

/// The tablet's screens in index order.
std::vector<TabletScreenInfo> TabletScreens();
/// The index of the screen the table gives a caller's role ("stationStore", "licences", "notEnoughCash",
/// "productOrdering"); -1 when the role names no screen of the table.
int TabletScreenFor(std::string_view role);

/// The licence a content file names by its member name; `none`, logged, for a name that is none of them.
LicensesPrefs LicenceNamed(const std::string& name);

/// Builds the tablet on the HUD's main canvas, the station store and the licence list, and binds the HUD's
/// tablet button and the not-enough-cash notice to it.
TabletHandler& BuildTablet(bh::Scene& scene, UIManager& ui);

}  // namespace brass::content
