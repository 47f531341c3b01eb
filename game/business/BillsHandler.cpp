#include "game/business/BillsHandler.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {
std::string PriceKey(int day) { return fmt::format("{}{}", BillsHandler::kPriceKey, day); }
std::string StatusKey(int day) { return fmt::format("{}{}", BillsHandler::kStatusKey, day); }

/// The days of every bill ever stored, in order.
std::vector<int> StoredBillDays() {
    std::vector<int> days;
    const bh::Store* store = bh::Store::Current();
    if (!store) return days;
    const std::string prefix = BillsHandler::kPriceKey;
    for (const std::string& key : store->Keys()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        int day = 0;
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        const auto [end, ec] = std::from_chars(first, last, day);
        // Only the day as the game writes it names a bill: "007" or "+7" is not a second bill of day 7.
        if (ec == std::errc() && end == last && key == PriceKey(day)) days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    return days;
}
}  // namespace

// A stored amount that is negative, not a number or absurd is damage: it reads as none, and the bill is
// worked out again.
float BillsHandler::price(int day) { return bh::StoredFloat(PriceKey(day), 0.f, 0.f, kLargestBill); }
void BillsHandler::price(int day, float amount) { bh::Prefs::SetFloat(PriceKey(day), amount); }
bool BillsHandler::isPaid(int day) { return bh::Prefs::GetInt(StatusKey(day), 0) == 1; }
void BillsHandler::isPaid(int day, bool paid) {
    if (paid) bh::Prefs::SetInt(StatusKey(day), 1);
}

void BillsHandler::Awake() { instance = this; }

void BillsHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BillsHandler::Start() {
    Bills.clear();
    const int today = UIManager::instance ? UIManager::instance->Day() : 1;
    // Every ended day got its bill when it ended, so the stored bills are the earlier days' bills; a day
    // without one is never billed afterwards. (This also keeps a damaged day number from making a start
    // walk through billions of days.)
    std::vector<int> days = StoredBillDays();
    // A save from before bills has none: it is billed for its last few days, at today's station count.
    if (today > 1 && days.empty())
        for (int d = std::max(1, today - kCatchUpDays); d < today; ++d) days.push_back(d);
    for (int d : days)
        if (d >= 1 && d < today) GenerateBill(d);
    CheckUnPaidBills();
}

float BillsHandler::calculateBill() const {
    const std::size_t stations = GymManager::instance ? GymManager::instance->PurchasedMachines.size() : 0;
    return GymRent + IncrementPerMach * static_cast<float>(stations);
}

BillItem* BillsHandler::MakeEntry(int day) {
    if (!ItemPrefab.build) return nullptr;
    bh::GameObject& entry = bh::Instantiate(ItemPrefab, bh::Vec3(0.f), bh::QuatIdentity(), Grid);
    BillItem* item = entry.GetComponent<BillItem>();
    if (!item) {
        bh::Destroy(entry);
        return nullptr;
    }
    item->day = day;
    return item;
}

void BillsHandler::List(BillItem& item) {
    if (item.button) {
        item.button->RemoveAllListeners();
        bh::Ref<BillsHandler> self(this);
        bh::Ref<BillItem> entry(item);
        item.button->AddListener([self, entry] {
            if (self && entry) self->PayBill(*entry);
        });
    }
    const bool paidNow = isPaid(item.day);
    Show(item.button ? &item.button->gameObject() : nullptr, !paidNow);
    Show(item.paid, paidNow);
    item.gameObject().SetActive(true);
    Bills.emplace_back(item.gameObject());
    if (UIManager* ui = UIManager::instance) {
        Show(ui->UnPaidBill, true);
        Show(ui->UnPaidBillTab, true);
    }
}

void BillsHandler::GenerateBill(int day) {
    // A paid bill has no entry (its stored amount and status stay as they are).
    if (isPaid(day)) return;
    BillItem* item = MakeEntry(day);
    if (!item) return;
    if (item->NameText) item->NameText->text = fmt::format("{}", day);
    // The amount is fixed the first time it is worked out, with the stations owned then.
    const float stored = price(day);
    const float amount = stored != 0.f ? stored : calculateBill();
    price(day, amount);
    if (item->PriceText) item->PriceText->text = FormatShortest(amount) + "$";
    // The newest bill heads the list.
    item->transform().SetAsFirstSibling();
    List(*item);
    Bills.insert(Bills.begin(), Bills.back());
    Bills.pop_back();
}

void BillsHandler::GenerateTutorialBill() {
    BillItem* item = MakeEntry(0);
    if (!item) return;
    if (item->NameText) item->NameText->text = FormatTwoDigits(0);
    price(0, kTutorialBillPrice);
    if (item->PriceText) item->PriceText->text = FormatShortest(kTutorialBillPrice) + "$";
    // The tutorial's bill stays at the end of the list.
    List(*item);
}

void BillsHandler::PayBill(BillItem& pay) {
    UIManager* ui = UIManager::instance;
    if (!ui || isPaid(pay.day)) return;
    bh::Ref<BillsHandler> self(this);
    bh::Ref<BillItem> entry(pay);
    ui->OpenPurchasePanel(
        fmt::format("Bill {}", pay.day), price(pay.day),
        [self, entry] {
            if (self && entry) self->PayWithCash(*entry);
        },
        [self, entry] {
            if (self && entry) self->PayWithAd(*entry);
        });
}

void BillsHandler::PayWithCash(BillItem& pay) {
    GymManager* gm = GymManager::instance;
    if (!gm || isPaid(pay.day)) return;
    const float amount = price(pay.day);
    if (gm->Cash() >= amount) {
        gm->Cash(gm->Cash() - amount, CashFlow::Bill, std::to_string(pay.day));
        billPaid(pay);
        return;
    }
    if (UIManager* ui = UIManager::instance) StartRoutine(ui->ShowCashError());
}

void BillsHandler::PayWithAd(BillItem& pay) {
    if (isPaid(pay.day)) return;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    bh::Ref<BillsHandler> self(this);
    bh::Ref<BillItem> entry(pay);
    ads->ShowRewardedVideo(
        [self, entry] {
            if (self && entry) self->billPaid(*entry);
        },
        kAdPlacement);
}

void BillsHandler::billPaid(BillItem& pay) {
    // A second payment of one bill pays nothing and earns nothing.
    if (isPaid(pay.day)) return;
    isPaid(pay.day, true);
    Show(pay.button ? &pay.button->gameObject() : nullptr, false);
    Show(pay.paid, true);
    bh::GameObject* entry = &pay.gameObject();
    Bills.erase(std::remove_if(Bills.begin(), Bills.end(),
                               [entry](const bh::Ref<bh::GameObject>& b) { return !b || b.get() == entry; }),
                Bills.end());
    bh::Destroy(*entry);
    CheckUnPaidBills();
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
    SfxManager::PlayEffect(&SfxManager::points);
    if (UIManager* ui = UIManager::instance) ui->ClosePurchasePanel();
    if (GymManager::instance && GymManager::instance->IsTutorial) TutorialManager::ContinueLive();
}

int BillsHandler::PaidCount() {
    const bh::Store* store = bh::Store::Current();
    if (!store) return 0;
    const std::string prefix = kStatusKey;
    int paid = 0;
    for (const std::string& key : store->Keys())
        if (key.compare(0, prefix.size(), prefix) == 0 && store->GetInt(key, 0) == 1) ++paid;
    return paid;
}

int BillsHandler::UnpaidCount() {
    Bills.erase(
        std::remove_if(Bills.begin(), Bills.end(), [](const bh::Ref<bh::GameObject>& b) { return !b; }),
        Bills.end());
    return static_cast<int>(Bills.size());
}

void BillsHandler::CheckUnPaidBills() {
    if (UIManager* ui = UIManager::instance) Show(ui->UnPaidBillTab, UnpaidCount() > 0);
}

}  // namespace brass
