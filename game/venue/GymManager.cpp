#include "game/venue/GymManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/Customer.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/services/SessionTime.h"
#include "game/ui/Radio.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/Color.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"

namespace brass {
namespace {
constexpr int kMaxCustomers = 10;            // in the venue at once
constexpr float kClosedPollSeconds = 5.f;    // [game seconds] extra wait of a pass outside opening hours
constexpr float kDoorSeconds = 1.f;          // [game seconds] to swing the doors
constexpr float kDoorOpenAngle = 135.f;      // [degrees]
constexpr float kDayEndScreenDelay = 3.f;    // [game seconds] with the self-running day end
constexpr float kClearCustomersDelay = 2.f;  // [game seconds] after the closing event
constexpr float kOverlayFadeSeconds = 0.5f;  // [seconds] each way
constexpr float kCloudsFrom = 19.f;          // [hours] clouds show from here...
constexpr float kCloudsUntil = 5.f;          // ...through the night to here
}  // namespace

float GymManager::Cash() const {
    // A stored amount that is not a number would poison every total it reaches: it reads as no cash.
    const float stored = bh::Prefs::GetFloat(kCashKey, 0.f);
    return std::isfinite(stored) ? stored : 0.f;
}

void GymManager::Cash(float value, CashFlow kind, std::string_view what) {
    if (!std::isfinite(value)) {
        bh::Log::Error("refused a cash amount that is not a number ({})", value);
        return;
    }
    const float before = Cash();
    UIManager* ui = UIManager::instance;
    bh::Text* line = ui ? ui->CashTransectionText : nullptr;
    if (value < before) {
        const float spent = before - value;
        if (line) {
            line->color = bh::Color{1.f, 0.f, 0.f, 1.f};
            line->text = "-" + FormatShortest(spent);
        }
        if (ui) ui->SpentPerDay(bh::SaturatedAdd(ui->SpentPerDay(), spent));
    } else {
        const float earned = value - before;
        if (line) {
            line->color = bh::Color{0.f, 1.f, 0.f, 1.f};
            line->text = "+" + FormatShortest(earned);
        }
        if (ui) {
            ui->EarningPerDay(bh::SaturatedAdd(ui->EarningPerDay(), earned));
            ui->EarningPerLevel(bh::SaturatedAdd(ui->EarningPerLevel(), earned));
        }
    }
    if (ui) ui->ShowTransaction();
    bh::Prefs::SetFloat(kCashKey, value);
    if (ui) ui->UpdateCashBar();
    SfxManager::PlayEffect(&SfxManager::cardSuccess);
    CashFlowListeners::Tell(CashChange{kind, std::string(what), before, value});
}

float GymManager::CustomerMultiplier() const {
    return bh::StoredFloat(kCustomerMultiplierKey, 0.f, 0.f, std::numeric_limits<float>::max());
}
void GymManager::CustomerMultiplier(float value) { bh::Prefs::SetFloat(kCustomerMultiplierKey, value); }

// With CustomerDelay 20 and a multiplier of 3 the wait is 20 * 0.7 = 14; a multiplier of 12 makes
// the factor -0.2, which the lower bound turns into 0.
float GymManager::ArrivalDelay() const {
    // Each billboard shortens the wait by a tenth: ten or more leave none.
    return std::max(0.f,
                    static_cast<float>(BBInitializer::CustomerDelay) * (1.f - 0.1f * CustomerMultiplier()));
}

void GymManager::Awake() { instance = this; }

void GymManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GymManager::Start() {
    bh::Time::timeScale(1.f);
    if (!std::isfinite(bh::Prefs::GetFloat(kCashKey, 0.f))) {
        bh::Log::Warning("the stored cash is not a number; it reads as 0");
        bh::Prefs::SetFloat(kCashKey, 0.f);
    }
    // A new player gets the tutorial, once the venue has one to give.
    IsTutorial = BBInitializer::ShowTutorial == 1 && !bh::StoredFlag(kMartTutorialKey) &&
                 TutorialManager::instance != nullptr;
    if (UIManager::instance) Show(UIManager::instance->ToolsButton, false);
    CustomersSpawned.clear();
    PurchasedMachines.clear();  // stations add themselves once they exist in the venue
    Show(GymWall, !LicenseManager::IsLicensePurchased(LicensesPrefs::ExpansionLicense));
    Show(PoolWall, !LicenseManager::IsLicensePurchased(LicensesPrefs::SwimingPoolLicense));
    Show(ProteinShopCanvas, !LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense));
    Show(ProteinShopThings, LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense));
    // A restart after the closing finds the venue as it was left: closed, waiting for the day to end.
    if (DayState() != kDayOpen) {
        GymTimeEnded = true;
        ShowClosedDay(/*resumed=*/true);
    }
    // Clouds belong to the night: from 19 h through midnight to 5 h.
    if (clouds && TimeManager::instance) {
        const float t = TimeManager::instance->TimeOfDay();
        clouds->SetActive(t >= kCloudsFrom || t <= kCloudsUntil);
    }
    // A save resumed in opening hours, its day still running, finds the venue open as the opening left it:
    // the doors open and the arrival loop running (its first arrival brings the hired workers in).
    const float now = TimeManager::instance ? TimeManager::instance->TimeOfDay() : 0.f;
    if (!IsTutorial && DayState() == kDayOpen && now >= static_cast<float>(ShopOpenTime) &&
        now < static_cast<float>(ShopCloseTime))
        ShopStatus(true);
    else
        StartArrivalPass();
}

// Drops references whose customer no longer exists before counting, so a figure destroyed without
// RemoveCustomer does not keep its place in the venue or hold the doors open.
int GymManager::CustomerCount() {
    CustomersSpawned.erase(std::remove_if(CustomersSpawned.begin(), CustomersSpawned.end(),
                                          [](const bh::Ref<Customer>& c) { return !c; }),
                           CustomersSpawned.end());
    return static_cast<int>(CustomersSpawned.size());
}

void GymManager::RemoveCustomer(const Customer& customer) {
    CustomersSpawned.erase(
        std::remove_if(CustomersSpawned.begin(), CustomersSpawned.end(),
                       [&](const bh::Ref<Customer>& c) { return !c || c.get() == &customer; }),
        CustomersSpawned.end());
}

// The index is tested before use; a negative number cast to size_t becomes huge and is refused as
// well.
void GymManager::SpawnCustomer(std::size_t templateIndex) {
    if (templateIndex >= CustomersPrefabs.size()) {
        bh::Log::Error("the venue has no customer template {}", templateIndex);
        return;
    }
    const bh::Vec3 pos = CustomerSpawn ? CustomerSpawn->position() : bh::Vec3(0.f);
    const bh::Quat rot = CustomerSpawn ? CustomerSpawn->rotation() : bh::QuatIdentity();
    bh::GameObject& figure = bh::Instantiate(CustomersPrefabs[templateIndex], pos, rot);
    Customer* c = figure.GetComponent<Customer>();
    if (!c) c = &figure.AddComponent<Customer>();
    CustomersSpawned.emplace_back(c);
}

// One pass: wait, try one arrival, start the next pass. Opening is inclusive and closing
// exclusive, so with hours 9 to 18 a clock at 9.0 admits a customer and one at 18.0 does not.
// Without a clock the time counts as 0, which lies outside those hours.
bh::Routine GymManager::ArrivalLoop() {
    co_await bh::WaitForSeconds(ArrivalDelay());
    const float t = TimeManager::instance ? TimeManager::instance->TimeOfDay() : 0.f;
    if (t >= static_cast<float>(ShopOpenTime) && t < static_cast<float>(ShopCloseTime)) {
        const int index = bh::Random::Global().Range(0, static_cast<int>(CustomersPrefabs.size()));
        // A full venue skips this arrival; the next pass tries again.
        if (CustomerCount() <= kMaxCustomers - 1 && !stopCustomers)
            SpawnCustomer(static_cast<std::size_t>(index));
        // Runs on the first pass within opening hours, even if nobody was spawned because the
        // venue was full or arrivals were stopped.
        if (!StartedcalledOnce) GymStarted();
    } else {
        // Comes on top of the next pass's arrival delay: with a delay of 20 the clock is looked at
        // every 25 seconds while closed.
        co_await bh::WaitForSeconds(kClosedPollSeconds);
    }
    StartArrivalPass();
}

// Each pass of the arrival loop is a routine of its own.
void GymManager::StartArrivalPass() { StartRoutine(ArrivalLoop()); }

void GymManager::GymStarted() {
    StartedcalledOnce = true;
    isGymReallyOpen = true;
    StartHiredWorkers();
}

void GymManager::StartHiredWorkers() {
    if (WorkersManager::instance) WorkersManager::instance->StartHiredWorkers();
}

int GymManager::DayState() const { return bh::StoredInt(kDayStateKey, kDayOpen, kDayOpen, kDayOver); }

void GymManager::DaySummaryClosed() {
    // Only a closed day can become over; a repeated call, or one during an open day, leaves the
    // state alone.
    if (DayState() == kDayClosed) bh::Prefs::SetInt(kDayStateKey, kDayOver);
}

void GymManager::DayStarted() {
    GymTimeEnded = false;
    // Without this write the next DayEnded would take the day as closed already and return early.
    bh::Prefs::SetInt(kDayStateKey, kDayOpen);
    if (!IsTutorial && UIManager::instance) UIManager::instance->showNotification("Arcade Store Opened!");
    StartHiredWorkers();
}

void GymManager::DayEnded() {
    // A restart at closing time passes the closing event again; the day closed already.
    if (DayState() != kDayOpen) {
        GymTimeEnded = true;
        return;
    }
    if (bh::AnalyticsService* analytics = bh::Services::Analytics()) {
        const int day = UIManager::instance
                            ? UIManager::instance->Day()
                            : bh::StoredInt(UIManager::kDayKey, 1, 1, std::numeric_limits<int>::max());
        const std::vector<std::pair<std::string, std::string>> params{
            {"Day", fmt::format("{}", day)},
            {"SessionTime", FormatShortest(SessionTime::TotalSeconds())},
            {"UserRetentionDay", fmt::format("{}", SessionTime::GetCurrentDay())}};
        analytics->SendEvent("DayEnded", params);
        if (bh::AnalyticsService* attribution = bh::Services::Attribution())
            attribution->SendEvent(fmt::format("DayEnded_{}", day), params);
    }
    GymTimeEnded = true;
    // The workers leave at closing also when nobody is inside to send them (the customers' day end does it
    // too), and the venue is no longer open for business, so nobody starts work at night.
    if (WorkersManager::instance) WorkersManager::instance->StopWorkers();
    isGymReallyOpen = false;
    // The next day's first arrival opens it for business again, also after a day that ended with nobody in.
    StartedcalledOnce = false;
    bh::Prefs::SetInt(kDayStateKey, kDayClosed);
    ShowClosedDay(/*resumed=*/false);
    StartRoutine(AfterDayEnd(kClearCustomersDelay));
}

// With DayEnd set, the clock is held at closing time and the player ends the day by button;
// otherwise the day-end screen comes by itself after a delay. In the second mode a day that is
// already over still gets the skip button, but no screen.
void GymManager::ShowClosedDay(bool resumed) {
    UIManager* ui = UIManager::instance;
    const bool waiting = DayState() == kDayClosed;  // the day-end screen is still to be closed
    if (BBInitializer::DayEnd != 0) {
        // Once the screen is closed the next morning runs towards the opening: nothing waits any more.
        if (!waiting) return;
        if (TimeManager::instance) {
            TimeManager::instance->IsDayCycleOn = false;
            TimeManager::instance->TimeOfDay(static_cast<float>(ShopCloseTime));
        }
        if (!ui) return;
        if (!resumed) ui->showNotification("Arcade Store Closed!");
        Show(ui->skipTimeBtn, false);
        Show(ui->EndDayBtn, true);
        if (ui->EndDayBtn)
            if (auto* button = ui->EndDayBtn->GetComponent<bh::Button>()) {
                // Each closing comes through here, so the listener of an earlier one is removed
                // first; otherwise one click would start several day-end screens.
                button->RemoveAllListeners();
                button->AddListener([this] {
                    if (UIManager::instance) StartRoutine(UIManager::instance->ShowDayEndScreen(0.f));
                });
            }
    } else if (ui) {
        Show(ui->EndDayBtn, false);
        Show(ui->skipTimeBtn, true);
        if (waiting) StartRoutine(ui->ShowDayEndScreen(kDayEndScreenDelay));
    }
}

bh::Routine GymManager::AfterDayEnd(float clearDelay) {
    co_await bh::WaitForSeconds(clearDelay);
    ClearCustomers();
}

void GymManager::ClearCustomers() {
    if (CashCounterManager::Instance) CashCounterManager::Instance->ClearQueue();
    if (ProteinShopThings && ProteinShopThings->activeSelf() && GymShopManager::Instance)
        GymShopManager::Instance->ClearQueue();
}

void GymManager::TurnDoors(float angle) {
    if (DoorLeft) bh::Tweens::LocalRotate(DoorLeft->transform(), {0.f, angle, 0.f}, kDoorSeconds);
    if (DoorRight) bh::Tweens::LocalRotate(DoorRight->transform(), {0.f, -angle, 0.f}, kDoorSeconds);
}

// A refused closing returns before anything changes: doors, signs, isShopOpen and the arrival
// chain stay as they are, and the caller has to ask again.
void GymManager::ShopStatus(bool open) {
    // The doors stay open while anyone is inside.
    if (!open && CustomerCount() > 0) return;
    if (open) {
        TurnDoors(kDoorOpenAngle);
        // The old pass is stopped before the new one starts: in the other order both would end,
        // and without the stop two chains would run side by side.
        StopAllRoutines();
        StartArrivalPass();
    } else {
        TurnDoors(0.f);
        StopAllRoutines();
    }
    isShopOpen = open;
    Show(OpenSign, open);
    Show(CloseSign, !open);
}

// Uses the first template, then starts the arrival wait afresh, so the extra customer is not
// followed at once by one whose wait was nearly over.
void GymManager::GenerateCustomerNow() {
    StopAllRoutines();
    SpawnCustomer(0);
    StartArrivalPass();
}

void GymManager::SkipCustomerWait() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowRewardedVideo([this] { GenerateCustomerNow(); }, "NewCustomer");
}

void GymManager::CustomersStatus(bool enable) {
    if (enable)
        StartArrivalPass();
    else
        StopAllRoutines();
}

bh::Routine GymManager::Level3Anim(float wait) {
    UIManager* ui = UIManager::instance;
    // Overlapping cinematics: the first one knows what the HUD looked like before.
    if (cinematics_++ == 0) playerCanvasBefore_ = ui && ui->PlayerCanvas && ui->PlayerCanvas->activeSelf();
    if (ui) {
        Show(ui->PlayerCanvas, false);
        Show(ui->MainCanvas, false);
    }
    // Real time: a screen that pauses the game during the cinematic (a level-up) would otherwise keep the HUD
    // hidden, and with it the screen's own close button, for good.
    co_await bh::WaitForSecondsRealtime(wait);
    GymManager* self = instance;
    if (!self) co_return;
    --self->cinematics_;
    // A later cinematic still under way keeps the HUD hidden to its own end.
    if (self->InCinematic()) co_return;
    if ((ui = UIManager::instance)) {
        Show(ui->MainCanvas, true);
        if (self->playerCanvasBefore_) Show(ui->PlayerCanvas, true);
    }
    // The tablet that closed meanwhile left its HUD to now.
    if (TabletHandler::Instance) TabletHandler::Instance->CinematicOver();
}

void GymManager::ChristmasEvent(bool status) {
    if (UIManager* ui = UIManager::instance; ui && ui->Loading) {
        ui->Loading->SetActive(true);
        if (ui->LoadingGroup) {
            bh::CanvasGroup& group = *ui->LoadingGroup;
            bh::Ref<bh::GameObject> overlay(ui->Loading);
            group.alpha = 0.f;
            bh::Tweens::Fade(group, 1.f, kOverlayFadeSeconds).OnComplete([&group, overlay] {
                if (!overlay) return;
                bh::Tweens::Fade(group, 0.f, kOverlayFadeSeconds).OnComplete([overlay] {
                    if (overlay) overlay->SetActive(false);
                });
            });
        }
    }
    Show(ChristmasTrees, status);
    Show(NormalTrees, !status);
    if (UIManager::instance) Show(UIManager::instance->ChristmasPanel, false);
    for (bh::GameObject* d : ChristmasDecor) Show(d, status);
    // The radio plays the holiday playlist, from the station it is on.
    if (SfxManager::instance) SfxManager::instance->GymMusics = status ? ChristmasMusics : GymMusics;
    if (Radio::instance) Radio::instance->setMusicUI();
}

void GymManager::PlayerReset() {
    if (!PlayerObject) return;
    PlayerObject->SetActive(false);
    PlayerObject->SetActive(true);
}

}  // namespace brass
