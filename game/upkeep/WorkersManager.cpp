/*
 * Keeps the hire of each staff kind as a stored number and derives the rest from it: which labels
 * an item shows and which workers are sent to work. Purchase opens a panel whose two answers lead
 * to PayWithCash or PayWithAd; both end in Purchased, which stores the hire and calls checkStatus
 * to redraw the items. Workers start through BringIn, reached from checkStatus while the venue is
 * open and from StartHiredWorkers, and leave through StopWorkers.
 */
#include "game/upkeep/WorkersManager.h"

#include "game/business/LicenseManager.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/venue/GymManager.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {
constexpr int kKinds = 3;  // Cleaner, Mechanic, Trainer

// An index past the end gives a null pointer or a price of 0, so lists of unequal length are never
// read out of range.
template <class T>
T At(const std::vector<T>& list, std::size_t i) {
    return i < list.size() ? list[i] : T{};
}
}  // namespace

void WorkersManager::Awake() { instance = this; }

void WorkersManager::OnDestroy() {
    // A newer manager may have registered itself already; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

// The name is part of the stored key, so changing what Name returns would lose hires already
// saved.
std::string WorkersManager::HiredKey(WorkerType type) { return std::string(Name(type)) + kHiredSuffix; }

bool WorkersManager::IsHired(WorkerType type) { return bh::Prefs::GetInt(HiredKey(type), 0) == 1; }

void WorkersManager::Start() {
    for (std::size_t i = 0; i < PriceBtns.size(); ++i)
        if (PriceBtns[i])
            if (auto* label = PriceBtns[i]->GetComponentInChildren<bh::Text>(true))
                label->text = FormatShortest(At(Prices, i)) + "$";
    for (std::size_t i = 0; i < perdayText.size(); ++i)
        if (perdayText[i]) perdayText[i]->text = FormatShortest(At(perDay, i)) + " /Day";
    checkStatus();
}

WalkingWorker* WorkersManager::WorkerOf(WorkerType type) const {
    switch (type) {
        case WorkerType::Cleaner:
            return static_cast<WalkingWorker*>(Cleaner);
        case WorkerType::Mechanic:
            return static_cast<WalkingWorker*>(Mechanic);
        case WorkerType::Trainer:
            break;
    }
    return nullptr;
}

// A worker held back here is not remembered; it comes in at a later checkStatus or
// StartHiredWorkers.
void WorkersManager::BringIn(WalkingWorker& worker) {
    // The tutorial's mess and broken station are the player's to clean and repair: staff wait for its end.
    if (TutorialManager::Running()) return;
    worker.gameObject().SetActive(true);
    // StartWork resets the day's count and drops the task in hand, so a working worker is left
    // alone. One still walking out is not working and is turned back.
    if (!worker.isWorking) worker.StartWork();
}

void WorkersManager::checkStatus() {
    const bool licensed = LicenseManager::IsLicensePurchased(LicensesPrefs::WorkersLicense);
    const GymManager* gm = GymManager::instance;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]) Items[i]->interactable = licensed;
        Show(At(Locks, i), !licensed);
        // Without the licence the labels keep their layout state.
        if (!licensed) continue;
        // The bound comes before the cast: a fourth item (i = 3) matches no kind and shows as not
        // hired.
        const bool hired = i < static_cast<std::size_t>(kKinds) && IsHired(static_cast<WorkerType>(i));
        if (hired && gm && gm->isGymReallyOpen)
            if (WalkingWorker* w = WorkerOf(static_cast<WorkerType>(i))) BringIn(*w);
        Show(At(PriceBtns, i), !hired);
        Show(At(PurchasedBtns, i), hired);
    }
}

void WorkersManager::Purchase(int i) {
    const WorkerType type = i == 1 || i == 2 ? static_cast<WorkerType>(i) : WorkerType::Cleaner;
    // A hire is for good: a kind already hired is not sold twice.
    if (IsHired(type) || !LicenseManager::IsLicensePurchased(LicensesPrefs::WorkersLicense)) return;
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    // The panel may be answered after this manager is gone, so the callbacks test the reference
    // first.
    bh::Ref<WorkersManager> self(this);
    ui->OpenPurchasePanel(
        Name(type), At(Prices, static_cast<std::size_t>(type)),
        [self, type] {
            if (self) self->PayWithCash(type);
        },
        [self, type] {
            if (self) self->PayWithAd(type);
        });
}

void WorkersManager::PayWithCash(WorkerType type) {
    // Checked again on payment, so a hire made since the panel opened is not charged twice.
    if (IsHired(type)) return;
    GymManager* gm = GymManager::instance;
    if (!gm) return;
    const float price = At(Prices, static_cast<std::size_t>(type));
    if (gm->Cash() >= price) {
        gm->Cash(gm->Cash() - price, CashFlow::Staff, Name(type));
        Purchased(type);
        return;
    }
    if (UIManager* ui = UIManager::instance) StartRoutine(ui->ShowCashError());
}

void WorkersManager::PayWithAd(WorkerType type) {
    if (IsHired(type)) return;
    bh::Ref<WorkersManager> self(this);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowRewardedVideo(
            [self, type] {
                if (self) self->Purchased(type);
            },
            kAdPlacement);
}

void WorkersManager::Purchased(WorkerType type) {
    // Stored before checkStatus, which reads the hire back to swap the labels and start the
    // worker.
    if (!IsHired(type)) bh::Prefs::SetInt(HiredKey(type), 1);
    if (UIManager* ui = UIManager::instance) ui->ClosePurchasePanel();
    checkStatus();
}

void WorkersManager::StartHiredWorkers() {
    for (WorkerType type : {WorkerType::Cleaner, WorkerType::Mechanic})
        if (WalkingWorker* w = WorkerOf(type); w && IsHired(type)) BringIn(*w);
}

void WorkersManager::StopWorkers() {
    // An inactive worker is already away; one walking out ignores the call.
    for (WorkerType type : {WorkerType::Cleaner, WorkerType::Mechanic})
        if (WalkingWorker* w = WorkerOf(type); w && w->gameObject().activeSelf()) w->StopWork();
}

}  // namespace brass
