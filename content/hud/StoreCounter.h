#pragma once
// The store counter: the desk the shop licence reveals, its queue point, its camera and the screen of
// product buttons the counter view looks at, from content/data/store.json. The desk's place is the hall's
// "storeCounter".
#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"

namespace brass {
class GymManager;
class GymShopManager;
}  // namespace brass

namespace brass::content {

/// Builds the store counter; its manager sits on an object of its own that is always active, and the desk
/// with its screen is the venue's ProteinShopThings.
GymShopManager& BuildStoreCounter(bh::Scene& scene, const nlohmann::json& desk, GymManager& gm);

/// Hands the store the racks the venue has, in the order they were built, and the tablet screen of the
/// product ordering. Run once every part of the venue is built.
void WireStoreCounter(bh::Scene& scene, GymShopManager& store);

}  // namespace brass::content
