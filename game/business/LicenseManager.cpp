/*
 * Answers licence questions from two sources: ownership comes from the stored flag and needs no
 * manager object, while the item that sells a licence comes from the manager's list.
 */
#include "game/business/LicenseManager.h"

#include "platform/storage/StoredNumber.h"

namespace brass {

bool LicenseManager::IsLicensePurchased(LicensesPrefs pref) {
    if (pref == LicensesPrefs::none) return false;
    return bh::StoredFlag(Name(pref));
}

LicenseItem* LicenseManager::GetLicenseItemData(LicensesPrefs pref) const {
    for (LicenseItem* item : items)
        if (item && item->PurchasePref == pref) return item;
    return nullptr;
}

void LicenseManager::Awake() { instance = this; }

void LicenseManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace brass
