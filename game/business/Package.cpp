/*
 * Keeps a package's labels and the saved list in step with its contents. Making a package or
 * taking a unit changes the fields, refreshes the labels and then rewrites the whole record, not
 * just one entry. The product screen's manager reads that record back at start to lay the packages
 * out again.
 */
#include "game/business/Package.h"

#include <string>

#include "game/business/productShopManager.h"
#include "game/core/Pending.h"
#include "game/progression/TutorialManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/Store.h"
#include "platform/ui/Text.h"

namespace brass {

BH_JSON_RECORD(PackageRecord, item, quantity, x, y, z)
BH_JSON_RECORD(PackagesRecord, packages)

void Package::Awake() {
    if (productShopManager* shop = productShopManager::instance) shop->packages.emplace_back(this);
}

void Package::MakePackage(StoreItem i, int q) {
    item = i;
    quantity = q;
    SetInfo();
    SaveAll(gameObject().scene());
}

void Package::SetInfo() {
    if (NameText) NameText->text = std::string(Name(item));
    if (QuantityText) QuantityText->text = "x" + std::to_string(quantity);
}

void Package::RemoveItem() {
    --quantity;
    SetInfo();
    SaveAll(gameObject().scene());
    // The save above has already dropped the emptied package from the record when the tutorial
    // moves on.
    if (quantity == 0 && GymManager::instance && GymManager::instance->IsTutorial)
        TutorialManager::ContinueLive();
}

void Package::SaveAll(bh::Scene& scene) {
    PackagesRecord record;
    productShopManager* shop = productShopManager::instance;
    for (Package* p : shop ? shop->Packages() : scene.FindObjectsOfType<Package>(true)) {
        // Emptied packages stay in the manager's list, so they are filtered out here: going from 1
        // unit to 0 removes the entry.
        if (p->quantity <= 0 || p->item == StoreItem::none || p->gameObject().destroying()) continue;
        const bh::Vec3 at = p->transform().position();
        record.packages.push_back({static_cast<int>(p->item), p->quantity, at.x, at.y, at.z});
    }
    bh::Prefs::SetString(kPackagesKey, bh::ToJson(record));
}

PackagesRecord Package::Stored() {
    PackagesRecord record;
    const std::string text = bh::Prefs::GetString(kPackagesKey, "");
    // A failed parse may leave the record half filled, so it is reset to empty.
    if (!text.empty() && !bh::FromJson(text, record, "the stored packages")) record = {};
    return record;
}

}  // namespace brass
