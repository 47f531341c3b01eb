#pragma once
// The venue's stock: the product catalogue, the racks by the store counter, the garbage bin, the player's
// garbage can, the delivery truck, and the tablet's product screen with its package template and spawn point,
// from content/data/stock.json.
#include <vector>

#include "platform/scene/Scene.h"

namespace brass {
class PlayerManager;
class RackItem;
}  // namespace brass

namespace brass::content {

/// The object holding the racks.
inline constexpr const char* kRacksRoot = "Racks";

/// Builds the catalogue, the racks (all bought with the layout; Rack2 and Rack3 hidden until the product
/// licences that open them show them, as the store counter's `Rack2` and `Rack3`), the bin, the truck, and
/// the player's can and flight point under `eye`. The racks are returned in layout order and listed in
/// `ItemsManager::racks`.
std::vector<RackItem*> BuildStock(bh::Scene& scene, PlayerManager& hands, bh::Transform& eye);
/// Builds the product screen's entries on `screen` (a tablet screen) and the ordering component with its
/// package template and spawn point.
void BuildProductScreen(bh::Scene& scene, bh::GameObject& screen);

}  // namespace brass::content
