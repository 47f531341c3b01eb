#pragma once
// Licences open more of the venue. Each is owned for good once its stored flag holds 1; every part of the
// game asks here whether one is owned. The licence items are the entries of the tablet's licence list; a
// purchase stores the flag, refreshes the tablet and applies the licence's effect on the venue once.
//
// An item is level-locked (lock shown, not tappable) until the player's shown level reaches its
// `levelToUnlock`, then for sale (price shown, tappable), then owned (owned label shown, not tappable).
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace brass {

/// One licence of the tablet's licence list. Its object name is its title: the name the player sees on the
/// purchase panel and on a station's lock in the station store.
class LicenseItem : public bh::Component {
public:
    std::string Name;                                  // a display name; the game goes by the object name
    float Price = 0.f;                                 // [cash]
    bh::Button* Button = nullptr;                      // the item's tap target
    bh::GameObject* BuyButton = nullptr;               // the price label; its text shows the price
    bh::GameObject* PurchasedButton = nullptr;         // the owned label
    bh::GameObject* Lock = nullptr;                    // the level lock
    int levelToUnlock = 1;                             // [shown level, first = 1] from which it is for sale
    LicensesPrefs PurchasePref = LicensesPrefs::none;  // the licence this item sells

    /// Locked below its level (the labels keep their state); otherwise the price or the owned label, and
    /// tappable only while not owned.
    void Setup();
    /// The price label's text: the price in its shortest form and "$".
    void Start() override;
};

class LicenseManager : public bh::Component {
public:
    static constexpr const char* kExpansionNeeded = "Expantion License Needed!";
    /// The licence tutorial's step at which the level-2 stations' licence item takes the tutorial's tap.
    static constexpr int kTutorialLicenceStep = 3;
    /// The mess the expansion hall is opened with, on the hygiene meter, however many pieces it holds.
    static constexpr float kExpansionMessWorth = 0.55f;

    std::vector<LicenseItem*> items;  // the licence list, in screen order

    static inline LicenseManager* instance = nullptr;

    /// Whether the licence is owned: the stored integer under its member name is 1 (any other value, or
    /// none stored, is not owned). `none` is never owned.
    static bool IsLicensePurchased(LicensesPrefs pref);
    /// Licences that can only be bought once the expansion is owned.
    static bool NeedsExpansion(LicensesPrefs pref);
    /// How many licences are owned.
    static int OwnedCount();
    /// The first item of the list that sells `pref`; null when none does.
    LicenseItem* GetLicenseItemData(LicensesPrefs pref) const;

    /// Refreshes every item and binds its tap action afresh.
    void SetupItems();
    /// The item's tap: the expansion rule, then the purchase panel with the cash action. An owned licence
    /// is never offered again.
    void Purchase(LicenseItem& item);
    /// The panel's cash action: pays and grants when the cash covers the price, else the not-enough-cash
    /// notice. An owned licence takes no cash.
    void PayWithCash(LicenseItem& item);
    /// Grants the licence through a rewarded video. Nothing in the game offers it; an owned licence is not
    /// granted again.
    void PayWithAd(LicenseItem& item);
    /// Stores the licence, refreshes the tablet, closes the panel and applies the licence's effect. The
    /// effect belongs to the first purchase only: a licence owned already is not opened a second time.
    void Purchased(LicenseItem& item);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenExpansion();
    void OpenPool();
    /// The pool comes with its licence: its station is granted free of charge.
    void GrantPool();
    /// Hides the HUD for as long as the timeline on `timeline` lasts.
    void PlayCinematic(bh::GameObject* timeline);
    bh::Routine GrantPoolAtStart();
};

}  // namespace brass
