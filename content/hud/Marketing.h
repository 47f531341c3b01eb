#pragma once
// The billboards outside the venue and their entries on the tablet's marketing screen, from
// content/data/marketing.json.
#include "platform/scene/Scene.h"

namespace brass {
class MarketingManager;
class TabletHandler;
}  // namespace brass

namespace brass::content {

/// Builds the billboards by the forecourt, the marketing screen's entries and the MarketingManager that
/// holds them; each entry's tap opens the purchase panel for its billboard.
MarketingManager& BuildMarketing(bh::Scene& scene, TabletHandler& tablet);

}  // namespace brass::content
