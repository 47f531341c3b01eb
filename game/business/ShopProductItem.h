#pragma once
// One entry of the tablet's product screen: a pack of one product, its unit and pack prices, and the lock
// shown while the licence it needs is missing.
#include <string>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass {

class ShopProductItem : public bh::Component {
public:
    static constexpr int kPackPriceUnits = 12;    // a pack is priced as twelve units...
    static constexpr float kPackDiscount = 0.5f;  // ...at half the market price, whatever it holds

    std::string Name;                     // the catalogue name of ItemType, set at start
    float Price = 0.f;                    // [cash] one pack
    int Quantity = 12;                    // units per pack
    bh::Button* Button = nullptr;         // the order button
    bh::GameObject* BuyButton = nullptr;  // the "buy" part, shown while usable
    bh::Text* sellingPrice = nullptr;     // the unit market price
    bh::Text* packprice = nullptr;        // Price
    bh::GameObject* Lock = nullptr;       // shown while the licence is missing
    LicensesPrefs licenceReq = LicensesPrefs::ShopLicense;
    StoreItem ItemType = StoreItem::none;

    /// The pack price of a product with unit price `marketPrice`.
    static float PackPrice(float marketPrice) { return marketPrice * kPackPriceUnits * kPackDiscount; }
    /// The prices and the name from the catalogue (the entry's start; also run by the product screen's own
    /// start, so an entry never shown yet has its prices).
    void SetPrices();
    /// Locked or usable, as the licence says.
    void Setup();
    /// Whether the licence it needs is owned.
    bool Unlocked() const;

    void Start() override;
};

}  // namespace brass
