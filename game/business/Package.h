#pragma once
// An ordered pack of one product, lying in the hall until the player carries it to a rack and takes its units
// out one by one. Its labels show the product and the units left.
//
// Unopened packages are kept in the save (one record under kPackagesKey: product, units left and position of
// each) the moment one is made, loses a unit, is dropped or emptied, so a paid pack is never lost at quit.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {
class Animator;
class Scene;
class Text;
}  // namespace bh

namespace brass {

/// What the save keeps of one unopened package.
struct PackageRecord {
    int item = 0;  // a StoreItem value
    int quantity = 0;
    float x = 0.f, y = 0.f, z = 0.f;  // [m] where it lay when last stored
};
struct PackagesRecord {
    std::vector<PackageRecord> packages;
};

class Package : public bh::Component {
public:
    static constexpr const char* kPackagesKey = "ProductPackages";
    static constexpr const char* kOpenParameter = "Open";

    StoreItem item = StoreItem::none;
    int quantity = 0;                  // units left
    bh::Text* NameText = nullptr;      // the product's member name, e.g. "ProteinBar"
    bh::Text* QuantityText = nullptr;  // "x" and the units left
    bh::Animator* animator = nullptr;  // its lid: "Open" once units are taken out

    /// Fills the package and refreshes its labels; the save's record follows.
    void MakePackage(StoreItem item, int quantity);
    void SetInfo();
    /// One unit less; the save's record follows. The last one advances the tutorial when it runs.
    void RemoveItem();

    /// Listed with the product screen's manager, so the hall's packages are found without a search.
    void Awake() override;

    /// Writes the record of every unopened package of `scene` (quantity above 0, not being destroyed).
    static void SaveAll(bh::Scene& scene);
    /// The stored record; empty when there is none or it cannot be read.
    static PackagesRecord Stored();
};

}  // namespace brass
