#include "game/counters/CashCounterManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/core/Show.h"
#include "game/customers/Customer.h"
#include "game/player/CameraRaycast.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"

namespace brass {
namespace {
constexpr double kSkipTimeBefore = 8.4;  // [hours] the skip-time offer shows before this...
constexpr float kLastCallLead = 0.5f;    // [hours] ...and the skip-wait offer stops this long before closing
constexpr const char* kWaitingTerm = "waiting for customers";
constexpr const char* kClosedTerm = "shop closed";
// Tutorial steps that open and leave the counter, by tutorial variant.
constexpr int kStepOpenCounter = 16;
constexpr int kStepServed = 17;
constexpr int kStepLeftCounter = 18;
// Outside variant 1, serving and leaving both wait on this one step.
constexpr int kStepOldVariant = 15;

bh::Color WishColour(SubscriptionType s) {
    switch (s) {
        case SubscriptionType::Economy:
            return {0.f, 0.f, 1.f, 1.f};
        case SubscriptionType::Ultimate:
            return {1.f, 0.92156863f, 0.015686275f, 1.f};
        case SubscriptionType::Premium:
            return {0.f, 1.f, 0.f, 1.f};
    }
    return bh::Color::White();
}
int CurrentLevel() { return LevelUpManager::instance ? LevelUpManager::instance->Level() : 0; }
bool TutorialAt(int step) {
    return GymManager::instance && GymManager::instance->IsTutorial && TutorialManager::CurrentStep() == step;
}
}  // namespace

float CashCounterManager::Price(SubscriptionType s) {
    switch (s) {
        case SubscriptionType::Economy:
            return 50.f;
        case SubscriptionType::Ultimate:
            return 70.f;
        case SubscriptionType::Premium:
            return 100.f;
    }
    return 0.f;
}

void CashCounterManager::Awake() { Instance = this; }

void CashCounterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CashCounterManager::Start() {
    if (UIManager* ui = UIManager::instance; ui && ui->LeaveCounter)
        if (auto* b = ui->LeaveCounter->GetComponent<bh::Button>())
            b->AddListener([this] { CloseRegister(); });
    Show(TouchProtection, true);
    CustomerQueue.clear();
    updateMemberShip();
}

void CashCounterManager::updateMemberShip() {
    const int level = CurrentLevel();
    if (membershipButton[2]) membershipButton[2]->interactable = level >= kPremiumLevel;
    Show(membershipButtonlock[1], level < kPremiumLevel);
    if (membershipButton[1]) membershipButton[1]->interactable = level >= kUltimateLevel;
    Show(membershipButtonlock[0], level < kUltimateLevel);
}

// With the queue point at x = 10, slot 2 lies at x = 8. Without a queue point the slots run from
// the counter's own position.
bh::Vec3 CashCounterManager::SlotPosition(std::size_t k) const {
    const bh::Transform* head = GymManager::instance ? GymManager::instance->CashCounterQueue : nullptr;
    const bh::Vec3 base = head ? head->position() : transform().position();
    return base - bh::Vec3(kQueueSpacing * static_cast<float>(k), 0.f, 0.f);
}

void CashCounterManager::PruneQueue() {
    CustomerQueue.erase(std::remove_if(CustomerQueue.begin(), CustomerQueue.end(),
                                       [](const bh::Ref<Customer>& c) { return !c; }),
                        CustomerQueue.end());
}

// Asking for the size also drops customers destroyed since the last call, so the front is a live
// object right after this returns more than 0.
std::size_t CashCounterManager::QueueSize() {
    PruneQueue();
    return CustomerQueue.size();
}

bool CashCounterManager::WishShown() const {
    return wishUp_ && wishFor_ && !CustomerQueue.empty() && CustomerQueue.front() == wishFor_;
}

void CashCounterManager::DropWish() {
    wishUp_ = false;
    wishFor_.reset();
    Show(PopUpMessage, false);
}

void CashCounterManager::StartPolling() {
    // One polling routine at a time, so a customer's wish is never drawn twice over.
    StopAllRoutines();
    StartRoutine(checkCustomer());
}

void CashCounterManager::ClearQueue() {
    CustomerQueue.clear();
    DropWish();
    if (open_) StartPolling();
}

void CashCounterManager::StartRegister() {
    UIManager* ui = UIManager::instance;
    if (ui) {
        Show(ui->LeaveCounter, true);
        Show(ui->HygieneMeter, false);
        Show(ui->FPController, false);
        // Nobody walks from the counter: its stick would lie over the counter's buttons.
        if (ui->joystick) Show(&ui->joystick->gameObject(), false);
        // The view ray stops while the counter view is up, so its button would stay behind.
        Show(ui->interactButton, false);
        if (CounterCamera) ui->ChangeCanvasCamera(CounterCamera->GetComponent<bh::Camera>());
    }
    Show(CounterCamera, true);
    open_ = true;
    // Opening the view draws the front customer's wish anew.
    DropWish();
    StartPolling();
    Show(TouchProtection, false);
    if (ui) Show(ui->TabletButton, false);
    if (TutorialAt(kStepOpenCounter)) TutorialManager::ContinueLive();
    if (ui) Show(ui->pauseButton, false);
}

bh::Routine CashCounterManager::checkCustomer() {
    // A customer already served is not asked again while it waits to leave.
    while (QueueSize() == 0 || (served_ && CustomerQueue.front() == served_))
        co_await bh::WaitForSeconds(kPollSeconds);
    NewCustomer();
}

void CashCounterManager::NewCustomer() {
    const int level = CurrentLevel();
    const bool tutorial = GymManager::instance && GymManager::instance->IsTutorial;
    int draw = 0;
    if (!tutorial && level >= kUltimateLevel)
        draw = bh::Random::Global().Range(0, level >= kPremiumLevel ? 6 : 5);
    bh::Log::Info("sub:{}", draw);
    const SubscriptionType wish = draw <= 2
                                      ? SubscriptionType::Economy
                                      : (draw <= 4 ? SubscriptionType::Ultimate : SubscriptionType::Premium);
    sub = static_cast<int>(wish);
    if (popUpText) {
        // The membership's name is the term: the bubble reads it in the player's language.
        popUpText->text = std::string(Name(wish));
        popUpText->SetTerm(popUpText->text);
        popUpText->color = WishColour(wish);
    }
    bh::Log::Info("popUpText: I Would like {} Subscription.", Name(wish));
    Show(PopUpMessage, true);
    wishFor_ = CustomerQueue.front();
    wishUp_ = true;
}

void CashCounterManager::SelectSubsciption(int i) {
    // Nobody at the front, no wish on show for them, or the buttons are covered: the tap does nothing.
    PruneQueue();
    if (!open_ || !WishShown() || (TouchProtection && TouchProtection->activeSelf())) return;
    Customer* front = CustomerQueue.front().get();
    if (i != sub) {
        // A wrong membership angers the customer; the wish stays.
        front->CustomerAngry();
        SfxManager::PlayEffect(&SfxManager::error);
        bh::VibrateDevice(bh::VibrationPattern::Double);
        return;
    }
    const float price = Price(static_cast<SubscriptionType>(i));
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
    SfxManager::PlayEffect(&SfxManager::typing);
    if (GymManager* gm = GymManager::instance)
        gm->Cash(gm->Cash() + price, CashFlow::Membership, Name(static_cast<SubscriptionType>(i)));
    front->CustomerHappy();
    if (bh::AnalyticsService* a = bh::Services::Analytics())
        a->SendEvent(fmt::format("subscription:{}", price), {});
    if (UIManager* ui = UIManager::instance) {
        ui->CustomersPerDay(bh::SaturatedAdd(ui->CustomersPerDay(), 1));
        ui->CustomersPerLevel(bh::SaturatedAdd(ui->CustomersPerLevel(), 1));
    }
    bh::VibrateDevice(bh::VibrationPattern::Short);
    Show(TouchProtection, true);
    // Served once: this customer is never asked again, even if the view is left and opened in the second
    // before it goes.
    wishUp_ = false;
    served_ = CustomerQueue.front();
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::AttendCustomer);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::CustomerAttended, 1);
    Invoke("ClearCustomer", kClearDelay, [this] { ClearCustomer(); });
}

void CashCounterManager::ClearCustomer() {
    if (open_) Show(TouchProtection, false);
    PruneQueue();
    // The customer served goes on; one who left the queue meanwhile (the closing emptied it) is not
    // replaced by the next in line.
    Customer* served = served_.get();
    served_.reset();
    const auto at = std::find(CustomerQueue.begin(), CustomerQueue.end(), served);
    if (served && at != CustomerQueue.end()) {
        CustomerQueue.erase(at);
        served->goingtoCounter = false;
        served->MovetoShopOrMachine();
    }
    const bh::Transform* head = GymManager::instance ? GymManager::instance->CashCounterQueue : nullptr;
    for (std::size_t k = 0; k < CustomerQueue.size(); ++k) {
        Customer* c = CustomerQueue[k].get();
        if (head) c->transform().rotation(head->rotation());
        bh::Tweens::Move(c->transform(), SlotPosition(k), kCloseUpSeconds);
    }
    if (TutorialAt(BBInitializer::NewTutorialAB == 1 ? kStepServed : kStepOldVariant))
        TutorialManager::ContinueLive();
    DropWish();
    // The next customer is asked only with the counter view up; closed, the bubble stays hidden.
    if (open_) StartPolling();
}

void CashCounterManager::CloseRegister() {
    UIManager* ui = UIManager::instance;
    if (ui) {
        Show(ui->FPController, true);
        if (ui->joystick) Show(&ui->joystick->gameObject(), true);
        Show(ui->LeaveCounter, false);
        ui->ChangeCanvasCamera(ui->FpsCam);
    }
    Show(CounterCamera, false);
    Show(ZoomedCamera, false);
    if (ui) {
        Show(ui->UnZoomButton, false);
        Show(ui->ZoomButton, false);
    }
    Show(TouchProtection, true);
    DropWish();
    if (ui) Show(ui->PurchasePanel, false);
    StopAllRoutines();
    open_ = false;
    if (ui) {
        Show(ui->PlayerCanvas, true);
        Show(ui->TabletButton, true);
        Show(ui->HygieneMeter, true);
        Show(ui->pauseButton, true);
    }
    if (TutorialAt(BBInitializer::NewTutorialAB == 1 ? kStepLeftCounter : kStepOldVariant))
        TutorialManager::ContinueLive();
    // Back in the hall the view ray decides its buttons afresh, also for the counter still in view.
    if (CameraRaycast* ray = CameraRaycast::instance) ray->lastHighlightedObject.reset();
}

void CashCounterManager::Update() {
    Show(WaitingScreen, QueueSize() == 0);
    // A wish whose customer is no longer at the front is taken down; with the view up the next is asked.
    if (wishUp_ && !WishShown()) {
        DropWish();
        if (open_) StartPolling();
    }
    if (!TimeManager::instance || !GymManager::instance) return;
    const float t = TimeManager::instance->TimeOfDay();
    const float openAt = static_cast<float>(GymManager::instance->ShopOpenTime);
    const float closeAt = static_cast<float>(GymManager::instance->ShopCloseTime);
    const bool open = t >= openAt && t < closeAt - kLastCallLead;
    if (SkipWaitBtn) Show(&SkipWaitBtn->gameObject(), open);
    // Compared in double precision, as the hour is a float.
    const bool skipTime = !open && (static_cast<double>(t) < kSkipTimeBefore || t > closeAt);
    if (SkipTimeBtn) Show(&SkipTimeBtn->gameObject(), skipTime);
    if (NextCustomerTimer) {
        const char* term = open ? kWaitingTerm : kClosedTerm;
        if (NextCustomerTimer->term != term) NextCustomerTimer->SetTerm(term);
        // Nobody is waited for while a customer stands at the counter.
        Show(&NextCustomerTimer->gameObject(), !open || QueueSize() == 0);
    }
}

}  // namespace brass
