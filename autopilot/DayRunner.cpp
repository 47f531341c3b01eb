#include "autopilot/DayRunner.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/data/ContentData.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/LicenseManager.h"
#include "game/business/MarketingManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/GymMachine.h"
#include "game/player/CameraRaycast.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressButton.h"

#include <cmath>

namespace brass::content {
namespace {
// [game seconds] an open counter with nobody queueing before a strolling player leaves it
constexpr float kIdleBeforeStroll = 8.f;
// [game seconds] a shopping trip that has not ended by then is given up, the tablet closed
constexpr float kShoppingGiveUp = 20.f;
}  // namespace

bool DirectHands::Tap(bh::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<bh::Button>();
    return button && button->Click();
}

bool DirectHands::Hold(bh::GameObject* object, bool down) {
    auto* button = object ? object->GetComponent<bh::PressButton>() : nullptr;
    if (!button) return false;
    if (!down) {
        button->Release();
        return true;
    }
    if (!object->activeInHierarchy()) return false;
    button->Press();
    return button->pressed();
}

bool DirectHands::GoTo(bh::Vec3 stand, bh::Vec3 target) {
    GymManager* gm = GymManager::instance;
    if (!gm || !gm->PlayerObject) return false;
    gm->PlayerObject->transform().position(stand);
    auto* walker = gm->PlayerObject->GetComponent<bh::FirstPersonController>();
    bh::Transform* eye = walker ? walker->cameraPivot : nullptr;
    if (!walker || !eye) return false;
    const bh::Vec3 to = target - eye->position();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    walker->SetLook(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(-to.y, flat)));
    return true;
}

std::string DayLine(const DayReport& r) {
    return fmt::format(
        "day {}  cash {}  earned {}  spent {}  profit {}  arrived {}  served {}  bought {}  wear {}  "
        "broken {}  repairs {}  mess {}  hygiene {:.2f}  xp {}  level {}  time {:.2f}  sold {}  licences {}  "
        "tasks {}/{}  cups {}  bills {}/{}  cleaned {}  fixed {}  stock {}  thrown {}  tutorial {}  "
        "billboards {}",
        r.day, FormatMoney(r.cash), FormatMoney(r.earned), FormatMoney(r.spent),
        FormatMoney(r.earned - r.spent), r.arrived, r.served, r.bought, r.wear, r.broken, r.repairs, r.mess,
        static_cast<double>(r.hygiene), r.xp, r.level, static_cast<double>(r.timeOfDay), r.sold, r.licences,
        r.tasksCompleted, r.tasksClaimed, r.cups, r.billsPaid, r.billsUnpaid, r.cleaned, r.fixed, r.stock,
        r.thrown, r.tutorial, r.billboards);
}

void DayRunner::CountArrivals() {
    // The stations bought are counted from the runner's first frame on.
    if (stationsCounted_ < 0)
        stationsCounted_ = static_cast<long>(GymManager::instance->PurchasedMachines.size());
    if (thrownCounted_ < 0 && PlayerManager::instance)
        thrownCounted_ = PlayerManager::instance->GarbageThrown;
    for (const auto& c : GymManager::instance->CustomersSpawned)
        if (c && std::find(seen_.begin(), seen_.end(), c) == seen_.end()) {
            seen_.push_back(c);
            ++arrived_;
        }
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const auto& r) { return !r; }), seen_.end());
}

void DayRunner::CloseScreens() {
    UIManager* ui = UIManager::instance;
    // A new bill's notice lies over everything, a level-up screen too: it is closed first, or the taps meant
    // for the screen under it land on the notice.
    if (ui->UnPaidBill && ui->UnPaidBill->activeInHierarchy())
        if (bh::Transform* x = ui->UnPaidBill->transform().Find("CloseUnPaidBill")) {
            hands_->Tap(&x->gameObject());
            return;
        }
    if (ui->levelUpPanel && ui->levelUpPanel->activeInHierarchy() && ui->CloseLevelButton)
        hands_->Tap(&ui->CloseLevelButton->gameObject());
    if (ui->RateUsPanel && ui->RateUsPanel->activeInHierarchy())
        if (bh::Transform* close = ui->RateUsPanel->transform().Find("CloseRateUs"))
            hands_->Tap(&close->gameObject());
}

bh::GameObject* DayRunner::Looking() const {
    return CameraRaycast::instance ? CameraRaycast::instance->lastHighlightedObject.get() : nullptr;
}

bool DayRunner::OpenTheDoors() {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (gm->isShopOpen) return true;
    if (!gm->DoorLeft) return true;
    bh::Transform* leaf = gm->DoorLeft->transform().Find("Panel");
    if (!leaf) return true;
    const bh::Vec3 door = leaf->position();
    if (!atDoor_) {
        // Inside, in front of the left leaf, looking at it.
        atDoor_ = hands_->GoTo({door.x, 0.f, door.z + 1.5f}, door);
        return false;
    }
    // Tap only once the view ray has settled on the door, so the button is the door's.
    if (Looking() == &leaf->gameObject()) hands_->Tap(ui->interactButton);
    return gm->isShopOpen;
}

void DayRunner::EndTheDay() {
    UIManager* ui = UIManager::instance;
    if (!endTapped_) endTapped_ = hands_->Tap(ui->EndDayBtn);
    if (ui->DayEndPanel && ui->DayEndPanel->activeInHierarchy() && ui->CloseDayButton)
        hands_->Tap(&ui->CloseDayButton->gameObject());
}

void DayRunner::SkipTheNight() {
    UIManager* ui = UIManager::instance;
    TimeManager* clock = TimeManager::instance;
    // A skip before this hour jumps to the same day's morning: the player waits for the late evening.
    constexpr float kSkipCountsADayAfter = 20.f;  // [hours]
    if (!clock || clock->TimeOfDay() <= kSkipCountsADayAfter || !Shown(ui->skipTimeBtn)) return;
    for (const bh::GameObject* screen : {ui->DayEndPanel, ui->levelUpPanel, ui->RateUsPanel, ui->UnPaidBill})
        if (Shown(screen)) return;
    hands_->Tap(ui->skipTimeBtn);
}

void DayRunner::LookOverTheHall() {
    CashCounterManager* counter = CashCounterManager::Instance;
    GymManager* gm = GymManager::instance;
    if (!counter || !gm) return;
    // From behind the desk, towards the middle of the stations that are bought.
    bh::Vec3 middle{0.f};
    int n = 0;
    for (GymMachine* m : gm->PurchasedMachines) {
        middle += m->transform().position();
        ++n;
    }
    if (n == 0) return;
    middle /= static_cast<float>(n);
    const bh::Vec3 desk = counter->transform().position();
    hands_->GoTo({desk.x, 0.f, desk.z - 1.2f}, {middle.x, 1.2f, middle.z});
}

void DayRunner::StandAtTheCounter() {
    CashCounterManager* counter = CashCounterManager::Instance;
    if (!counter) return;
    // Behind the desk, facing it, looking down at its top.
    const bh::Vec3 desk = counter->transform().position();
    atCounter_ = hands_->GoTo({desk.x, 0.f, desk.z - 1.2f}, desk);
}

void DayRunner::WorkTheCounter() {
    UIManager* ui = UIManager::instance;
    CashCounterManager* counter = CashCounterManager::Instance;
    if (!ui || !counter) return;
    if (!OpenTheDoors()) return;
    if (!atCounter_) StandAtTheCounter();
    if (!atCounter_) return;
    const bool open = ui->LeaveCounter && ui->LeaveCounter->activeSelf();
    if (!open) {
        if (strolling_) {
            if (counter->QueueSize() == 0) {
                LookOverTheHall();
                return;
            }
            // Someone queues: back behind the desk.
            strolling_ = atCounter_ = false;
            return;
        }
        if (PutTheToolAway()) {
            atCounter_ = false;  // then back behind the desk, looking at it afresh
            return;
        }
        if (Looking() == &counter->gameObject()) hands_->Tap(ui->interactButton);
        return;
    }
    idleFrames_ = counter->QueueSize() == 0 && !counter->WishShown() ? idleFrames_ + 1 : 0;
    if (stroll_ && idleFrames_ > static_cast<long>(kIdleBeforeStroll / bh::Engine::kFixedDt)) {
        if (hands_->Tap(ui->LeaveCounter)) strolling_ = true;
        return;
    }
    if (!counter->WishShown() || !counter->popUpText) return;
    // Read the wish off the bubble, as a player would (its word, in whatever language it is shown), and tap
    // that membership.
    for (std::size_t i = 0; i < counter->membershipButton.size(); ++i)
        if (counter->popUpText->term == Name(static_cast<SubscriptionType>(i)) &&
            counter->membershipButton[i]) {
            hands_->Tap(&counter->membershipButton[i]->gameObject());
            return;
        }
}

bool DayRunner::PutTheToolAway() {
    GymManager* gm = GymManager::instance;
    PlayerManager* player = PlayerManager::instance;
    if (!player || player->EquipedTool == ToolsType::Hands || player->Carrying() || !gm->PlayerObject)
        return false;
    const bh::Vec3 at = gm->PlayerObject->transform().position();
    const bh::Vec3 ahead = gm->PlayerObject->transform().forward();
    hands_->GoTo(at, at + bh::Vec3(ahead.x * 3.f, 8.f, ahead.z * 3.f));
    return true;
}

bool DayRunner::CalmMoment() const {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!TimeManager::instance || TimeManager::instance->TimeOfDay() >= static_cast<float>(gm->ShopOpenTime))
        return false;
    if (gm->CustomerCount() > 0) return false;
    for (const bh::GameObject* screen :
         {ui->DayEndPanel, ui->levelUpPanel, ui->RateUsPanel, ui->SkipDayScreen, ui->PurchasePanel})
        if (screen && screen->activeInHierarchy()) return false;
    return true;
}

GymMachine* DayRunner::StationToBuy() {
    ShopManager* shop = ShopManager::instance;
    GymManager* gm = GymManager::instance;
    if (!shop || !gm) return nullptr;
    if (reserve_ < 0.f) reserve_ = std::max(0.f, Num(LoadJson("runner.json"), "stationReserve", 0.f));
    for (const auto& entry : shop->shopItems) {
        ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
        // For sale: not bought and no licence missing, which is what a tappable entry says.
        if (!item || !item->machine || !item->button || !item->button->interactable) continue;
        if (gm->Cash() - item->machine->PurchasePrice >= reserve_) return item->machine;
    }
    return nullptr;
}

std::optional<bool> DayRunner::ToTheTablet(bool wanted, bool& onTrip) {
    TabletHandler& tablet = *TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    if (!tablet.IsOpen()) {
        if (tablet.IsSliding()) return true;  // on its way out
        if (!wanted) {
            onTrip = false;
            return false;
        }
        // The counter's view hides the tablet button: off the counter first.
        if (Shown(ui->LeaveCounter)) {
            hands_->Tap(ui->LeaveCounter);
            return true;
        }
        hands_->Tap(ui->TabletButton);
        return true;
    }
    if (tablet.IsSliding()) return true;
    return std::nullopt;
}

bool DayRunner::BuyStations() {
    TabletHandler* tablet = TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    if (!tablet || !tablet->Tablet || !ShopManager::instance) return false;
    if (!shopping_) {
        if (shoppedOnDay_ == ui->Day() || !CalmMoment() || !StationToBuy()) return false;
        if (storeScreen_ < 0) storeScreen_ = TabletScreenFor("stationStore");
        if (storeScreen_ < 0 || static_cast<std::size_t>(storeScreen_) >= tablet->Screens.size())
            return false;
        shopping_ = true;
        shoppedOnDay_ = ui->Day();
        shopFrames_ = 0;
    }
    const bool givenUp = ++shopFrames_ > static_cast<long>(kShoppingGiveUp / bh::Engine::kFixedDt);
    bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet");
    GymMachine* want = givenUp ? nullptr : StationToBuy();
    if (const std::optional<bool> step = ToTheTablet(want != nullptr, shopping_)) return *step;
    if (ui->PurchasePanel && ui->PurchasePanel->activeInHierarchy()) {
        if (want && ui->tempMach == want && ui->PurchaseBtn)
            hands_->Tap(&ui->PurchaseBtn->gameObject());
        else if (bh::Transform* cancel = ui->PurchasePanel->transform().Find("ClosePurchasePanel"))
            hands_->Tap(&cancel->gameObject());
        return true;
    }
    if (!want) {
        if (close) hands_->Tap(&close->gameObject());
        return true;
    }
    const auto screen = static_cast<std::size_t>(storeScreen_);
    if (!tablet->Screens[screen]->activeSelf()) {
        if (screen < tablet->HeaderButtons.size() && tablet->HeaderButtons[screen])
            hands_->Tap(&tablet->HeaderButtons[screen]->gameObject());
        return true;
    }
    if (ShopItem* item = ShopManager::instance->ItemFor(*want)) hands_->Tap(&item->gameObject());
    return true;
}

int DayRunner::StationsBoughtSinceLastReport() {
    const auto now = static_cast<long>(GymManager::instance->PurchasedMachines.size());
    const long before = stationsCounted_ < 0 ? now : stationsCounted_;
    stationsCounted_ = now;
    return static_cast<int>(now - before);
}

bool DayRunner::RunToClosing(long maxFrames, DayReport& report) {
    for (long frame = 0; frame < maxFrames; ++frame) {
        session_.Step();
        if (!GymManager::instance || !UIManager::instance || !TimeManager::instance) return false;
        if (Act(report)) return true;
    }
    return false;
}

bool DayRunner::Act(DayReport& report) {
    if (PassFrontEnd()) return false;
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!gm || !ui || !TimeManager::instance) return false;
    ledger_.Watch();
    CountArrivals();
    if (!gm->GymTimeEnded) closed_ = endTapped_ = screenSeen_ = reported_ = claimsDone_ = false;
    // Hands still busy with an earlier act (a tap on its way) decide nothing new this frame.
    if (!hands_->Busy()) {
        CloseScreens();
        // A day that has closed is only ended: nobody is served, cleaned up after or shopped for until its
        // screens are closed (the counter's view would otherwise keep taking and freeing the pointer).
        const bool ending = closed_ && !reported_;
        // A screen over play (a level-up, say from paying a bill) is closed before anything else is tapped,
        // so the taps do not take turns between it and what lies under it.
        const bool screenUp = (ui->levelUpPanel && ui->levelUpPanel->activeInHierarchy()) ||
                              (ui->RateUsPanel && ui->RateUsPanel->activeInHierarchy());
        if (serveCounter_ && !ending && !screenUp && !hands_->Busy() && !PlayTutorial() &&
            !PayBillsAndHire() && !BuyLicences() && !BuyBillboards() && !BuyStations() && !OrderProducts() &&
            !Stock() && !KeepTheHallUp() && !WorkTheStore())
            WorkTheCounter();
    }
    if (gm->GymTimeEnded && !closed_) {
        closed_ = true;
        // The day as it stands at its closing: its totals last until its screen is closed.
        DayReport& r = closing_;
        r.day = ui->Day();
        r.arrived = arrived_;
        r.served = ui->CustomersPerDay();
        r.bought = StationsBoughtSinceLastReport();
        r.sold = ProductsSoldSinceLastReport();
        r.earned = ui->EarningPerDay();
        r.spent = ui->SpentPerDay();
        if (LevelUpManager* levels = LevelUpManager::instance) {
            r.xp = levels->Xp();
            r.level = levels->Level() + 1;
        }
        r.wear = r.broken = 0;
        for (GymMachine* m : gm->PurchasedMachines) {
            r.wear += GymMachine::kFullHealth - m->health();
            if (m->health() <= 0) ++r.broken;
        }
        r.cash = gm->Cash();
        r.timeOfDay = TimeManager::instance->TimeOfDay();
        r.licences = LicenseManager::OwnedCount();
        r.billboards = MarketingManager::instance ? MarketingManager::instance->BoughtCount() : 0;
        ReportUpkeep(r);
        ReportStaff(r);
        ReportStock(r);
        r.tutorial = TutorialStep();
        arrived_ = 0;
        ledger_.SettleDay(r.day);
    }
    if (closed_ && reported_ && !hands_->Busy()) SkipTheNight();
    if (!closed_ || reported_) return false;
    const bool screenOpen = ui->DayEndPanel && ui->DayEndPanel->activeInHierarchy();
    screenSeen_ = screenSeen_ || screenOpen;
    if (!hands_->Busy() && !ClaimDailyTasks()) EndTheDay();
    // Over once its screen has been open and is closed again, with no tap on its way and no level-up
    // screen left open.
    const bool levelUpOpen = ui->levelUpPanel && ui->levelUpPanel->activeInHierarchy();
    if (!screenSeen_ || screenOpen || levelUpOpen || hands_->Busy()) return false;
    reported_ = true;
    report = closing_;
    return true;
}

}  // namespace brass::content
