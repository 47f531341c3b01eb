#pragma once
// Licences open more of the venue. Each is owned for good once its stored flag holds 1; every part of the
// game asks here whether one is owned. The licence items are the entries of the tablet's licence list.
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"

namespace brass {

/// One licence of the tablet's licence list. Its object name is its title: the name the player sees on the
/// purchase panel and on a station's lock in the station store.
class LicenseItem : public bh::Component {
public:
    LicensesPrefs PurchasePref = LicensesPrefs::none;  // the licence this item sells
};

class LicenseManager : public bh::Component {
public:
    std::vector<LicenseItem*> items;  // the licence list, in screen order

    static inline LicenseManager* instance = nullptr;

    /// Whether the licence is owned: the stored integer under its member name is 1 (any other value, or
    /// none stored, is not owned). `none` is never owned.
    static bool IsLicensePurchased(LicensesPrefs pref);
    /// The first item of the list that sells `pref`; null when none does.
    LicenseItem* GetLicenseItemData(LicensesPrefs pref) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace brass
