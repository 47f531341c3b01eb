#pragma once
// The tablet's product screen: the player orders a pack of one product, pays at once (cash, or the reward
// offer) and the pack appears as a package at the spawn point, to be carried to the racks. Packages kept in
// the save are laid out again at start.
#include <vector>

#include "game/core/Enums.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Prefab.h"

namespace bh {
class Transform;
}

namespace brass {

class Package;
class ShopProductItem;

class productShopManager : public bh::Component {
public:
    static constexpr const char* kRewardPlacement = "BillBoard";

    std::vector<ShopProductItem*> items;     // the entries, in screen order
    bh::Prefab package;                      // a package; its root carries a Package
    bh::Transform* PackageSpawn = nullptr;   // where ordered packages appear
    std::vector<bh::Ref<Package>> packages;  // run-time: every package made in the scene, emptied ones too

    static inline productShopManager* instance = nullptr;

    /// Locks or unlocks every entry and binds its order button to Purchase.
    void SetupItems();
    /// Opens the purchase panel for a pack of `item`. Nothing for an entry whose licence is missing.
    void Purchase(ShopProductItem& item);
    /// Pays the pack with cash and makes the package, or tells the player the cash is short.
    void PayWithCash(ShopProductItem& item);
    /// Makes the package through the reward offer; the cash stays.
    void PayWithAd(ShopProductItem& item);
    /// Creates the package of a pack at the spawn point; null without a template.
    Package* MakePackage(ShopProductItem& item);
    /// Creates a package of `quantity` units of `item` at `position` (restores, deliveries).
    Package* MakePackageAt(StoreItem item, int quantity, bh::Vec3 position);

    /// The packages in the hall, in order of making (emptied ones too; none being destroyed).
    std::vector<Package*> Packages();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RestorePackages();
};

}  // namespace brass
