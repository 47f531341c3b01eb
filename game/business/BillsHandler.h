#pragma once
// Bills: every completed day brings an operating bill, a fixed rent plus a charge per owned station, fixed
// the first time it is worked out. The unpaid bills are listed on a screen of the tablet, newest first; the
// player pays each from cash or through the reward offer and earns experience for it. An unpaid bill only
// stays in the list and keeps the HUD's unpaid-bill marker lit.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass {

/// One bill's entry in the list.
class BillItem : public bh::Component {
public:
    bh::Text* NameText = nullptr;    // the day number
    int day = 0;                     // the day the bill is for
    bh::Text* PriceText = nullptr;   // the amount
    bh::Button* button = nullptr;    // the pay button
    bh::GameObject* paid = nullptr;  // the paid mark
};

class BillsHandler : public bh::Component {
public:
    static constexpr const char* kPriceKey = "BillPrice ";    // + the day in decimal
    static constexpr const char* kStatusKey = "BillStatus ";  // + the day in decimal
    static constexpr float kLargestBill = 1.0e7f;             // [cash] past this a stored amount is damage
    static constexpr const char* kAdPlacement = "OperationalBill";
    static constexpr float kTutorialBillPrice = 100.f;
    /// A save from before bills: the days that end up unpaid in its list at the first start.
    static constexpr int kCatchUpDays = 7;

    float GymRent = 0.f;                         // [cash] the fixed part of each bill
    float IncrementPerMach = 0.f;                // [cash] per owned station
    bh::Prefab ItemPrefab;                       // one entry; its root carries a BillItem
    bh::Transform* Grid = nullptr;               // the list container
    std::vector<bh::Ref<bh::GameObject>> Bills;  // the unpaid entries now listed, newest first

    static inline BillsHandler* instance = nullptr;

    /// The stored amount of the bill of `day` (0 when none is stored).
    static float price(int day);
    static void price(int day, float amount);
    /// Paid: any stored status but 0.
    static bool isPaid(int day);
    /// Marks the bill paid; setting it unpaid does nothing (a paid bill stays paid).
    static void isPaid(int day, bool paid);

    /// Lists the bill of `day` unless it is paid, with its amount fixed on first use.
    void GenerateBill(int day);
    /// Lists the tutorial's bill (day 0, 100).
    void GenerateTutorialBill();
    /// [cash] the rent plus the charge for every owned station.
    float calculateBill() const;
    /// The entry's pay button: the purchase panel for the bill.
    void PayBill(BillItem& pay);
    void PayWithCash(BillItem& pay);
    void PayWithAd(BillItem& pay);
    /// Completes a payment: stored as paid, off the list, the reward paid. Nothing for a bill paid already.
    void billPaid(BillItem& pay);
    /// The HUD's unpaid-bill tab marker, lit while any bill is unpaid.
    void CheckUnPaidBills();
    /// Unpaid bills now listed.
    int UnpaidCount();
    /// Bills stored as paid, all told.
    static int PaidCount();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    BillItem* MakeEntry(int day);
    void List(BillItem& item);
};

}  // namespace brass
