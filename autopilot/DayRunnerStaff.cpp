// The scripted player's bills and staff: at the start of the day it opens the tablet, pays every bill the
// cash pays for on the bills screen, hires the cleaner and then the mechanic on the staff screen once the
// workers licence is owned and the cash allows, and closes the tablet, tapping through the purchase panel as
// a person would. The rest of the runner is in DayRunner.cpp.
#include <string>

#include "autopilot/DayRunner.h"
#include "content/hud/Tablet.h"
#include "game/business/BillsHandler.h"
#include "game/business/TabletHandler.h"
#include "game/core/Enums.h"
#include "game/core/Show.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/GymManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {
// [game seconds] a trip to the tablet that has not ended by then is given up, the tablet closed
constexpr float kPayingGiveUp = 20.f;

}  // namespace

bool DayRunner::NextPayment(bh::GameObject*& tap, int& screen, std::string& panelName) const {
    GymManager* gm = GymManager::instance;
    if (!gm) return false;
    const float cash = gm->Cash();
    // Every bill the cash pays for, newest first, as the list shows them.
    if (BillsHandler* bills = BillsHandler::instance; bills && billsScreen_ >= 0)
        for (const auto& entry : bills->Bills) {
            BillItem* item = entry ? entry->GetComponent<BillItem>() : nullptr;
            if (!item || !item->button || BillsHandler::isPaid(item->day)) continue;
            if (BillsHandler::price(item->day) > cash) continue;
            tap = &item->button->gameObject();
            screen = billsScreen_;
            panelName = "Bill " + std::to_string(item->day);
            return true;
        }
    // Then the cleaner, then the mechanic: a card that can be tapped (the licence is owned) and does not
    // say hired yet, once the cash pays for it.
    WorkersManager* staff = WorkersManager::instance;
    if (!staff || staffScreen_ < 0) return false;
    for (WorkerType kind : {WorkerType::Cleaner, WorkerType::Mechanic}) {
        const auto i = static_cast<std::size_t>(kind);
        if (i >= staff->Items.size() || !staff->Items[i] || i >= staff->PurchasedBtns.size()) return false;
        if (staff->PurchasedBtns[i] && staff->PurchasedBtns[i]->activeSelf()) continue;
        if (!staff->Items[i]->interactable || i >= staff->Prices.size() || staff->Prices[i] > cash)
            return false;
        tap = &staff->Items[i]->gameObject();
        screen = staffScreen_;
        panelName = std::string(Name(kind));
        return true;
    }
    return false;
}

bool DayRunner::PayBillsAndHire() {
    TabletHandler* tablet = TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    if (!tablet || !tablet->Tablet) return false;
    // The notice of a new bill is read and closed, as a person would, before anything else.
    if (Shown(ui->UnPaidBill))
        if (bh::Transform* x = ui->UnPaidBill->transform().Find("CloseUnPaidBill")) {
            hands_->Tap(&x->gameObject());
            return true;
        }
    // The bills paid are counted from the runner's first frame on.
    if (billsPaidCounted_ < 0) billsPaidCounted_ = BillsHandler::PaidCount();
    bh::GameObject* tap = nullptr;
    int screen = -1;
    std::string panelName;
    if (!paying_) {
        if (paidOnDay_ == ui->Day() || !CalmMoment()) return false;
        if (billsScreen_ < 0) billsScreen_ = TabletScreenFor("bills");
        if (staffScreen_ < 0) staffScreen_ = TabletScreenFor("staffHiring");
        if (!NextPayment(tap, screen, panelName)) return false;
        paying_ = true;
        paidOnDay_ = ui->Day();
        payFrames_ = 0;
    }
    const bool givenUp = ++payFrames_ > static_cast<long>(kPayingGiveUp / bh::Engine::kFixedDt);
    const bool want = !givenUp && NextPayment(tap, screen, panelName);
    bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet");
    if (const std::optional<bool> step = ToTheTablet(want, paying_)) return *step;
    if (Shown(ui->PurchasePanel)) {
        // The panel names what it sells: pay when it is the thing wanted, else back out.
        if (want && ui->nameText && ui->nameText->text == panelName && ui->PurchaseBtn)
            hands_->Tap(&ui->PurchaseBtn->gameObject());
        else if (bh::Transform* cancel = ui->PurchasePanel->transform().Find("ClosePurchasePanel"))
            hands_->Tap(&cancel->gameObject());
        return true;
    }
    if (!want) {
        if (close) hands_->Tap(&close->gameObject());
        return true;
    }
    const auto at = static_cast<std::size_t>(screen);
    if (at >= tablet->Screens.size()) return true;
    if (!tablet->Screens[at]->activeSelf()) {
        if (at < tablet->HeaderButtons.size() && tablet->HeaderButtons[at])
            hands_->Tap(&tablet->HeaderButtons[at]->gameObject());
        return true;
    }
    hands_->Tap(tap);
    return true;
}

bool DayRunner::LeftToStaff(Chore chore) const {
    switch (chore) {
        case Chore::Repair:
            return WorkersManager::IsHired(WorkerType::Mechanic);
        case Chore::Sweep:
        case Chore::Spray:
            return WorkersManager::IsHired(WorkerType::Cleaner);
        case Chore::None:
            break;
    }
    return false;
}

void DayRunner::ReportStaff(DayReport& report) {
    const int paid = BillsHandler::PaidCount();
    report.billsPaid = billsPaidCounted_ < 0 ? 0 : paid - billsPaidCounted_;
    billsPaidCounted_ = paid;
    report.billsUnpaid = BillsHandler::instance ? BillsHandler::instance->UnpaidCount() : 0;
    // The workers count their work from the day's opening on.
    report.cleaned = CleanerHandler::instance ? CleanerHandler::instance->tasksDone : 0;
    report.fixed = MechanicHandler::instance ? MechanicHandler::instance->tasksDone : 0;
}

}  // namespace brass::content
