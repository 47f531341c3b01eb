/*
 * Fills a product entry's prices and name from the catalogue, and lets its licence decide between
 * the lock and the order button.
 */
#include "game/business/ShopProductItem.h"

#include "game/business/LicenseManager.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/ItemsManager.h"

namespace brass {

void ShopProductItem::Start() { SetPrices(); }

void ShopProductItem::SetPrices() {
    const ItemsData* data = ItemsManager::instance ? ItemsManager::instance->GetItemData(ItemType) : nullptr;
    if (!data) return;
    if (sellingPrice) sellingPrice->text = FormatMoney(data->MarketPrice);
    // A unit price of 10 makes the pack 10 * 12 * 0.5 = 60, even if Quantity is not 12.
    Price = PackPrice(data->MarketPrice);
    if (packprice) packprice->text = FormatMoney(Price);
    Name = data->Name;
}

bool ShopProductItem::Unlocked() const { return LicenseManager::IsLicensePurchased(licenceReq); }

void ShopProductItem::Setup() {
    const bool usable = Unlocked();
    Show(Lock, !usable);
    if (Button) Button->interactable = usable;
    Show(BuyButton, usable);
}

}  // namespace brass
