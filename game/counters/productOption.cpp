/*
 * Fills one product button from the racks' stock and the catalogue's price, then points its tap at
 * selling or at ordering. The result is a snapshot: later changes of stock show only when Setup
 * runs again.
 */
#include "game/counters/productOption.h"

#include <fmt/format.h>

#include "game/business/LicenseManager.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"

namespace brass {

bool productOption::Licensed(StoreItem item) {
    switch (item) {
        case StoreItem::ProteinBar:
        case StoreItem::PowderGreen:
            return LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl2License);
        case StoreItem::PowderYellow:
        case StoreItem::Milk:
            return LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl3License);
        // Products outside the two licence groups, StoreItem::none included, need no licence.
        default:
            return true;
    }
}

void productOption::Setup() {
    Quantity = 0;
    if (!Licensed(ItemType)) {
        Show(&gameObject(), false);
        return;
    }
    GymShopManager* shop = GymShopManager::Instance;
    if (shop)
        for (const RackItem* rack : shop->Racks)
            if (rack && rack->item == ItemType) Quantity += rack->itemCount;
    if (QuantityText) QuantityText->text = fmt::format("{}", Quantity);
    const ItemsData* data = ItemsManager::instance ? ItemsManager::instance->GetItemData(ItemType) : nullptr;
    if (SellingPriceText) SellingPriceText->text = FormatMoney(data ? data->MarketPrice : 0.f) + "$";
    if (!button) return;
    // Setup can run more than once; without this an earlier binding would fire beside the new one.
    button->RemoveAllListeners();
    // The listener copies the product, so it does not reach back into this component, and it looks
    // the shop up at the tap.
    const StoreItem item = ItemType;
    if (Quantity >= 1)
        button->AddListener([item] {
            if (GymShopManager::Instance) GymShopManager::Instance->SelectProduct(item);
        });
    else
        button->AddListener([] {
            if (GymShopManager::Instance) GymShopManager::Instance->OpenProductsStore();
        });
}

}  // namespace brass
