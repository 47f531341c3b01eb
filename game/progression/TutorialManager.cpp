#include "game/progression/TutorialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/GymMachine.h"
#include "game/player/CameraRaycast.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/ToolHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/scene/HiddenSignal.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace brass {
namespace {

// The objective terms, shown through the translation table.
constexpr const char* kObjIntro = "Objective";
constexpr const char* kObjBuyVenue = "Purchase Gym";
constexpr const char* kObjRename = "Set GYM Logo & Name";
constexpr const char* kObjDoors = "open gym doors";
constexpr const char* kObjTrash = "clean trash";
constexpr const char* kObjBroom = "pickup mop";
constexpr const char* kObjMud = "clean mud";
constexpr const char* kObjSpray = "pickup spray";
constexpr const char* kObjSmell = "Remove Smell";
constexpr const char* kObjWrench = "pickup wrench";
constexpr const char* kObjRepair = "repair machine";
constexpr const char* kObjCounter = "go to counter";
constexpr const char* kObjCloseCounter = "Close Register";
constexpr const char* kObjTablet = "Open Store";
constexpr const char* kObjStation = "Purchase a Mat";
constexpr const char* kObjLicenceTablet = "Open Tablet";
constexpr const char* kObjLicences = "Open Licenses";
constexpr const char* kObjLicence = "Purchase Machines lvl 2 License";

constexpr const char* kBillboardKey = "BillBoardStatus0";  // the first billboard
constexpr const char* kWalkInvoke = "WaitAndContinue";

constexpr float kDoorSeconds = 1.f;      // [game seconds] the doors take to open
constexpr float kDoorOpenAngle = 135.f;  // [degrees]
constexpr float kBannerSeconds = 0.5f;   // [game seconds] a slide of the banner
constexpr float kBannerOutDelay = 0.6f;  // [game seconds] the tick shows before the banner slides out
constexpr float kBannerGap = 1.2f;       // [game seconds] between closing a banner and opening the next
constexpr float kFingerDelay = 3.f;      // [game seconds] before the membership hand grows
constexpr float kFingerGrowSeconds = 0.5f;
constexpr float kFingerScale = 0.5f;
constexpr float kSameRotation = 0.999999f;  // |dot| above this: the rotations are the same

enum class MessKind { Garbage, Dirt, Smell };

void Tappable(bh::Button* b, bool on) {
    if (b) b->interactable = on;
}
bh::Button* ButtonOf(bh::GameObject* o) { return o ? o->GetComponent<bh::Button>() : nullptr; }
void Vibrate() { bh::VibrateDevice(bh::VibrationPattern::Short); }

/// Calls `closed` whenever `panel` is hidden, whoever hides it.
void WhenHidden(bh::GameObject* panel, std::function<void()> closed) {
    if (panel) panel->AddComponent<bh::HiddenSignal>().onHidden = std::move(closed);
}

/// The banner's local X, which its slides move.
float BannerX(const bh::GameObject& banner) {
    if (const auto* r = banner.GetComponent<bh::RectTransform>()) return r->anchoredPosition.x;
    return banner.transform().localPosition().x;
}
void BannerX(bh::GameObject& banner, float x) {
    if (auto* r = banner.GetComponent<bh::RectTransform>()) {
        r->anchoredPosition.x = x;
        return;
    }
    bh::Vec3 p = banner.transform().localPosition();
    p.x = x;
    banner.transform().localPosition(p);
}

/// The save has been played: a day past the first, experience, a level, cash, or a station or licence
/// bought beyond what the venue starts with.
bool SaveHasProgress() {
    if (bh::Prefs::GetInt(UIManager::kDayKey, 1) > 1) return true;
    if (bh::Prefs::GetInt(LevelUpManager::kXpKey, 0) > 0) return true;
    if (bh::Prefs::GetInt(LevelUpManager::kLevelKey, 0) > 0) return true;
    if (bh::Prefs::GetFloat(GymManager::kCashKey, 0.f) > 0.f) return true;
    if (LicenseManager::OwnedCount() > 0) return true;
    if (GymManager* gm = GymManager::instance)
        for (const GymMachine* m : gm->Machines)
            if (m && !m->isPurchased && bh::StoredFlag(GymMachine::PurchaseKey(*m))) return true;
    return false;
}

/// Progress the tutorial itself never makes (its day is the first, it sells no licence and hires nobody):
/// a save holding any of it is a game under way, whatever it says of the tutorial.
bool SaveIsPastTheTutorial() {
    if (bh::Prefs::GetInt(UIManager::kDayKey, 1) > 1) return true;
    if (LicenseManager::OwnedCount() > 0) return true;
    for (WorkerType w : {WorkerType::Cleaner, WorkerType::Mechanic, WorkerType::Trainer})
        if (WorkersManager::IsHired(w)) return true;
    return false;
}

/// Tops the cash up to `price`, so a purchase the tutorial asks for can be made when it is asked: customers
/// are few and the clock stands still, and a tap the player cannot pay would leave the step for good.
void CoverPrice(float price) {
    if (GymManager* gm = GymManager::instance; gm && gm->Cash() < price)
        gm->Cash(price, CashFlow::Tutorial, "the asked-for purchase's money");
}

/// Nothing the licence lesson would close or cover is in use: no counter view, tablet, purchase panel,
/// rating request, cinematic or paused screen.
bool Calm() {
    if (bh::Time::timeScale() <= 0.f) return false;
    if (CashCounterManager* c = CashCounterManager::Instance; c && c->IsOpen()) return false;
    if (GymShopManager* c = GymShopManager::Instance; c && c->IsOpen()) return false;
    if (TabletHandler* t = TabletHandler::Instance; t && (t->IsOpen() || t->IsSliding())) return false;
    if (GymManager* gm = GymManager::instance; gm && gm->InCinematic()) return false;
    const UIManager* ui = UIManager::instance;
    if (!ui) return true;
    for (const bh::GameObject* panel : {ui->PurchasePanel, ui->RateUsPanel})
        if (panel && panel->activeInHierarchy()) return false;
    return true;
}

}  // namespace

bool TutorialManager::WillRun() {
    return Running() || (instance && BBInitializer::ShowTutorial == 1 && !bh::StoredFlag(kMartTutorialKey));
}

bool TutorialManager::Running() { return GymManager::instance && GymManager::instance->IsTutorial; }

int TutorialManager::CurrentStep() { return Running() && instance ? instance->step : -1; }

bool TutorialManager::At(int at) { return Running() && instance && instance->step == at; }

void TutorialManager::ContinueLive() {
    if (instance) instance->Continue();
}

void TutorialManager::PointAt(bh::GameObject& finger, bh::GameObject& target) {
    // On the target itself, over its top edge: it scrolls with it and hides with it.
    finger.transform().SetParent(&target.transform(), false);
    if (auto* pointer = finger.GetComponent<bh::RectTransform>()) {
        pointer->anchorMin = pointer->anchorMax = bh::Vec2(0.5f, 1.f);
        pointer->pivot = bh::Vec2(0.5f, 1.f);
        pointer->anchoredPosition = bh::Vec2(0.f);
    }
}

void TutorialManager::PointAtWish(bh::GameObject& finger) {
    CashCounterManager* counter = CashCounterManager::Instance;
    if (!counter) return;
    const auto wish = static_cast<std::size_t>(std::clamp(counter->sub, 0, 2));
    bh::Button* wanted = counter->membershipButton[wish];
    auto* pointer = finger.GetComponent<bh::RectTransform>();
    auto* button = wanted ? wanted->GetComponent<bh::RectTransform>() : nullptr;
    // Only a pointer on the button's own screen can stand over it.
    if (!pointer || !button || finger.transform().parent() != wanted->transform().parent()) return;
    pointer->anchorMin = button->anchorMin;
    pointer->anchorMax = button->anchorMax;
    pointer->pivot = button->pivot;
    const float above = (button->sizeDelta.y + pointer->sizeDelta.y) * 0.5f;
    pointer->anchoredPosition = button->anchoredPosition + bh::Vec2(0.f, above);
}

int TutorialManager::CurrentLicenceStep() { return instance ? instance->LicenceStep : -1; }

void TutorialManager::Awake() {
    instance = this;
    if (bh::StoredFlag(kMartTutorialKey)) {
        bh::Prefs::DeleteKey(kTutorialRunningKey);
        return;
    }
    // A game already under way is never put through the tutorial (its cash and experience would be
    // overwritten): it is past the tutorial. A first-day save that was left inside the tutorial, with
    // nothing the tutorial cannot have made, starts it again.
    if (SaveIsPastTheTutorial() || (!bh::StoredFlag(kTutorialRunningKey) && SaveHasProgress())) {
        bh::Log::Info("a save with progress is marked as past the tutorial");
        bh::Prefs::SetInt(kMartTutorialKey, 1);
        bh::Prefs::DeleteKey(kTutorialRunningKey);
        return;
    }
    if (BBInitializer::ShowTutorial != 1) {
        // Played without the tutorial, the save is a game from now on: what it holds is the player's own.
        bh::Prefs::DeleteKey(kTutorialRunningKey);
        return;
    }
    bh::Prefs::SetInt(kBillboardKey, 0);
    if (TutorialStation) bh::Prefs::SetInt(GymMachine::PurchaseKey(*TutorialStation), 0);
}

void TutorialManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The banner's slide and the hand's growth move objects of this scene: they end with it.
    bannerSlide_.Kill();
    fingerGrow_.Kill();
}

void TutorialManager::Start() {
    if (!playerObject && GymManager::instance) playerObject = GymManager::instance->PlayerObject;
    if (SkipBtn) SkipBtn->AddListener([this] { Continue(); });
    // The steps that wait for a panel hear it close, whoever closes it (its DONE, the pause's resume).
    WhenHidden(LanguagePanel, [this] { LanguagePanelClosed(); });
    WhenHidden(RenamePanel, [this] { RenamePanelClosed(); });
    if (UIManager* ui = UIManager::instance) {
        // Walking with the stick, the keys or a pad all drag the stick: its first drag ends the lesson.
        if (ui->joystick) ui->joystick->onFirstDrag = [this] { FirstWalk(); };
        Show(ui->DailyRewardPanel, false);
    }
    if (Running()) {
        step = -2;
        Continue();
    }
    Show(SkipBtn ? &SkipBtn->gameObject() : nullptr, false);
}

void TutorialManager::Continue() {
    if (!Running()) return;
    if (bh::AnalyticsService* analytics = bh::Services::Analytics())
        analytics->SendEvent("TutorialStep", {{"StepNumber", fmt::format("{}", step)}});
    RunStep(step);
    // The last step ends the tutorial; the step still moves on past it.
    step = step == std::numeric_limits<int>::max() ? step : step + 1;
}

void TutorialManager::WaitAndContinue(float wait) {
    const int at = step;
    CancelInvoke(kWalkInvoke);
    Invoke(kWalkInvoke, wait, [this, at] {
        // A lesson skipped meanwhile has moved on: the late call does not complete the next step.
        if (At(at)) Continue();
    });
}

void TutorialManager::FirstWalk() {
    if (At(kStepWalk) && !IsInvoking(kWalkInvoke)) WaitAndContinue(kWalkLessonDelay);
}

void TutorialManager::ItemTrashed() {
    // Counted here only, and only at the garbage step, so no earlier piece can carry the count past the
    // third; exactly the third piece completes the step.
    if (!At(kStepTrash)) return;
    if (++trashCounter == kTrashPieces) Continue();
}

void TutorialManager::pickedTrash() {
    if (!At(kStepTrash)) return;
    Show(GarbageOutline, true);
    Show(GarbagePointer, true);
    if (GarbagePointer) TurnTo(GarbagePointer->transform().position(), 1.f);
}

void TutorialManager::LanguagePanelClosed() {
    Show(LanguagePanel, false);
    if (At(kStepLanguage)) Continue();
}

void TutorialManager::RenamePanelClosed() {
    Show(RenamePanel, false);
    if (At(kStepRename)) Continue();
}

void TutorialManager::FirstLevelUpClosed() {
    UIManager* ui = UIManager::instance;
    // During the tutorial the rating request and the licence lesson would lie over its steps: they wait
    // for its end.
    if (Running()) {
        rateUsOwed = true;
        licenceTutorialOwed = BBInitializer::ShowTutorial == 1;
        return;
    }
    if (ui) Show(ui->RateUsPanel, true);
    licenceTutorialOwed = BBInitializer::ShowTutorial == 1;
    StartOwedLicenceLesson(/*now=*/true);
}

void TutorialManager::StartOwedLicenceLesson(bool now) {
    if (!licenceTutorialOwed || Running() || LicenceStep != 0) return;
    // A licence the player has bought meanwhile needs no lesson.
    if (LicenseManager::IsLicensePurchased(kLessonLicence)) {
        licenceTutorialOwed = false;
        return;
    }
    // The lesson asks for a purchase: it waits until the cash pays for it, and then for a moment when it
    // takes the player from nothing under way.
    const LicenseItem* asked =
        LicenseManager::instance ? LicenseManager::instance->GetLicenseItemData(kLessonLicence) : nullptr;
    const GymManager* gm = GymManager::instance;
    if (!asked || !gm || gm->Cash() < asked->Price) return;
    if (!now && !Calm()) return;
    licenceTutorialOwed = false;
    LicenseTutorial();
}

std::string TutorialManager::Objective() const {
    if (!objective || !objective->activeInHierarchy() || !objText || !objText->gameObject().activeSelf())
        return {};
    return objText->text;
}

void TutorialManager::Happy() {
    SfxManager::PlayEffect(&SfxManager::happy);
    Vibrate();
}

void TutorialManager::SetTappable(const std::vector<bh::Button*>& buttons, bool on) {
    for (bh::Button* b : buttons) Tappable(b, on);
}

void TutorialManager::ShowMess(bh::GameObject* holder, int kind) {
    if (!holder) return;
    holder->SetActive(true);
    GarbageHandler* mess = GarbageHandler::Instance;
    if (!mess) return;
    auto& list = kind == static_cast<int>(MessKind::Garbage) ? mess->garbages
                 : kind == static_cast<int>(MessKind::Dirt)  ? mess->dirts
                                                             : mess->smells;
    for (bh::Transform* child : holder->transform().children()) mess->ListPiece(list, child->gameObject());
}

void TutorialManager::TurnTo(bh::Vec3 pos, float wait) {
    // A newer turn replaces one that has not begun.
    StopRoutine(turn_);
    turn_ = StartRoutine(RotateCameraToPoint(pos, wait));
}

void TutorialManager::ShowObjective(std::optional<std::string> term) {
    // A newer banner replaces one under way.
    StopRoutine(banner_);
    bannerSlide_.Kill();
    banner_ = StartRoutine(HandleObjective(std::move(term)));
}

bh::Routine TutorialManager::RotateCameraToPoint(bh::Vec3 pos, float wait) {
    Show(CamBlock, true);
    co_await bh::WaitForSeconds(wait);
    target_ = pos;
    hasReachedTarget = false;
    ResetCameraRotation();
}

void TutorialManager::ResetCameraRotation() {
    if (!cameraLook) return;
    cameraLook->moveInput = bh::Vec2(0.f);
    // The body keeps the way it faces (the turn works on it); the view comes level.
    cameraLook->SetLook(bh::EulerFromQuat(cameraLook->transform().localRotation()).y, 0.f);
}

bh::Routine TutorialManager::HandleObjective(std::optional<std::string> term) {
    if (!objective) co_return;
    const bool shown = objective->activeSelf();
    if (!term && !shown) co_return;
    if (shown) {
        Show(objText ? &objText->gameObject() : nullptr, false);
        Show(objTick, true);
        Happy();
        bh::GameObject* banner = objective;
        bannerSlide_ = bh::Tweens::To([banner] { return BannerX(*banner); },
                                      [banner](float x) { BannerX(*banner, x); }, bannerSlide, kBannerSeconds)
                           .SetEase(bh::Ease::InBack)
                           .SetDelay(kBannerOutDelay)
                           .OnStart([] { SfxManager::PlayEffect(&SfxManager::swish); })
                           .OnComplete([banner] { banner->SetActive(false); });
        co_await bh::WaitForSeconds(kBannerGap);
        if (!term) co_return;
        bannerSlide_.Kill();
    }
    Show(objTick, false);
    if (objText) {
        objText->gameObject().SetActive(true);
        // The term's words in the chosen language, or the term itself where the table has none.
        objText->text = *term;
        objText->SetTerm(*term);
    }
    objective->SetActive(true);
    BannerX(*objective, bannerSlide);
    bh::GameObject* banner = objective;
    bannerSlide_ = bh::Tweens::To([banner] { return BannerX(*banner); },
                                  [banner](float x) { BannerX(*banner, x); }, 0.f, kBannerSeconds)
                       .SetEase(bh::Ease::OutBack);
    SfxManager::PlayEffect(&SfxManager::swish);
}

void TutorialManager::Update() {
    StartOwedLicenceLesson(/*now=*/false);
    // The next button belongs to the lessons only.
    if (SkipBtn) {
        const bool lesson = Running() && ((ObjectiveTutorial && ObjectiveTutorial->activeSelf()) ||
                                          (CamTutorial && CamTutorial->activeSelf()) ||
                                          (MoveTutorial && MoveTutorial->activeSelf()));
        Show(&SkipBtn->gameObject(), lesson);
    }
    if (hasReachedTarget) return;
    bh::Transform* body = playerObject ? &playerObject->transform() : nullptr;
    bh::Vec3 d = target_ && body ? *target_ - body->position() : bh::Vec3(0.f);
    d.y = 0.f;
    // Nothing to turn to (the player stands on the point): the turn is over at once.
    if (!body || glm::length(d) < 1e-4f) {
        hasReachedTarget = true;
        Show(CamBlock, false);
        return;
    }
    const bh::Quat want = bh::LookRotation(glm::normalize(d));
    const bh::Quat have = body->rotation();
    const float dot = std::abs(glm::dot(want, have));
    const float angle = dot > kSameRotation ? 0.f : glm::degrees(2.f * std::acos(std::min(dot, 1.f)));
    if (angle > stopThreshold) {
        const float t = std::clamp(rotationSpeed * bh::Time::deltaTime(), 0.f, 1.f);
        body->rotation(glm::slerp(have, want, t));
        return;
    }
    body->rotation(want);
    hasReachedTarget = true;
    Show(CamBlock, false);
}

void TutorialManager::EndTutorial() {
    UIManager* ui = UIManager::instance;
    GymManager* gm = GymManager::instance;
    Show(PurchaseFinger, false);
    ShowObjective(std::nullopt);
    bh::Prefs::SetInt(kMartTutorialKey, 1);
    bh::Prefs::DeleteKey(kTutorialRunningKey);
    bh::Log::Info("the tutorial ended after {:.1f} game seconds", bh::Time::time() - startedAt_);
    if (gm) gm->IsTutorial = false;
    if (ShopManager* shop = ShopManager::instance) {
        // The bought marks, then the licence locks over them.
        shop->checkPurchaseStatus();
        shop->checkLicense();
    }
    if (bh::AnalyticsService* analytics = bh::Services::Analytics())
        analytics->SendEvent("TutorialComplete", {});
    // The hired staff were kept off the tutorial's mess and station; in opening hours they start now.
    if (gm && gm->isGymReallyOpen && WorkersManager::instance) WorkersManager::instance->StartHiredWorkers();
    SetTappable(buttonsTodisable, true);
    SetTappable(otherButtons, true);
    Tappable(StoreButton, true);
    if (TimeManager::instance) TimeManager::instance->IsDayCycleOn = true;
    BlockCounter = false;
    if (ui) {
        Show(ui->ChristmasButton, true);
        Show(ui->ChristmasButtonShine, true);
    }
    // What the first level-up owed the player during the tutorial comes now.
    if (rateUsOwed && ui) Show(ui->RateUsPanel, true);
    rateUsOwed = false;
    StartOwedLicenceLesson(/*now=*/true);
}

void TutorialManager::RunStep(int at) {
    UIManager* ui = UIManager::instance;
    GymManager* gm = GymManager::instance;
    auto turnTo = [this](bh::GameObject* o, float wait) {
        if (o) TurnTo(o->transform().position(), wait);
    };
    switch (at) {
        case -2: {
            startedAt_ = bh::Time::time();
            bh::Prefs::SetInt(kTutorialRunningKey, 1);
            // The HUD's own way, so its buttons are put away under the panel as they are for the pause's.
            if (ui && ui->LanguagePanel == LanguagePanel)
                ui->SetLanguagePanel(true);
            else
                Show(LanguagePanel, true);
            Show(SprintButton, false);
            if (ui) {
                Show(ui->TabletButton, false);
                Tappable(ButtonOf(ui->TabletButton), false);
                Show(ui->ToolsButton, false);
                Show(ui->ChristmasButton, false);
                Show(ui->ChristmasButtonShine, false);
            }
            if (gm) gm->CustomersStatus(false);
            SetTappable(buttonsTodisable, false);
            if (TimeManager* tm = TimeManager::instance) {
                tm->IsDayCycleOn = false;
                tm->TimeOfDay(startHour);
            }
            Show(ForSaleBoard, true);
            for (bh::GameObject* door : {DoorLeft, DoorRight})
                if (door) door->transform().localEulerAngles(bh::Vec3(0.f));
            Show(OpenSign, false);
            Show(CloseSign, true);
            Show(DummyTrashBags, true);
            Show(DummyFootprints, true);
            Show(Spray, false);
            Show(Broom, false);
            Show(Wrench, false);
            if (GarbageHandler* mess = GarbageHandler::Instance) mess->AddGarbage(startGarbage);
            // The tutorial begins the first day over: the starting grant is no earning, and what an earlier,
            // unfinished run of it booked is gone with its cash.
            if (gm)
                gm->Cash(startCash, CashFlow::Tutorial, "start cash", GymManager::Booking::OutsideBusiness);
            if (ui) {
                ui->CustomersPerDay(0);
                ui->EarningPerDay(0.f);
                ui->SpentPerDay(0.f);
                ui->CustomersPerLevel(0);
                ui->EarningPerLevel(0.f);
            }
            if (LevelUpManager* levels = LevelUpManager::instance) levels->Xp(0);
            Show(Joystick, false);
            break;
        }
        case -1:
            // The HUD the language panel put away comes back, however the panel was closed.
            if (ui) ui->ShowPlayerHud();
            Show(ObjectiveTutorial, true);
            ShowObjective(std::string(kObjIntro));
            Show(objArrow, true);
            break;
        case 0:
            ShowObjective(std::nullopt);
            Show(objArrow, false);
            Show(ObjectiveTutorial, false);
            Show(CamTutorial, true);
            break;
        case 1:
            Show(CamTutorial, false);
            Show(MoveTutorial, true);
            Show(Joystick, true);
            Happy();
            break;
        case 2:
            Happy();
            Show(SprintButton, true);
            Show(MoveTutorial, false);
            Show(interactFinger, true);
            ShowObjective(std::string(kObjBuyVenue));
            Show(SaleBoardPointer, true);
            turnTo(SaleBoardPointer, 0.1f);
            break;
        case 3:
            // Buying the venue with the starting grant is no spending of the day's business.
            if (gm)
                gm->Cash(gm->Cash() - venuePrice, CashFlow::Tutorial, "venue",
                         GymManager::Booking::OutsideBusiness);
            Show(ForSaleBoard, false);
            Show(SaleBoardPointer, false);
            Show(DoorFinger, false);
            Show(interactFinger, false);
            if (ui) Show(ui->interactButton, false);
            if (openRenamePanel)
                openRenamePanel();
            else
                Show(RenamePanel, true);
            ShowObjective(std::string(kObjRename));
            break;
        case 4:
            // The HUD the naming view put away comes back, however the view was closed.
            if (ui) ui->BringBackHud();
            ShowObjective(std::string(kObjDoors));
            turnTo(DoorPointer, 0.5f);
            Show(DoorPointer, true);
            break;
        case 5:
            Show(DoorPointer, false);
            Show(OpenSign, true);
            Show(CloseSign, false);
            if (DoorLeft)
                bh::Tweens::LocalRotate(DoorLeft->transform(), {0.f, kDoorOpenAngle, 0.f}, kDoorSeconds);
            if (DoorRight)
                bh::Tweens::LocalRotate(DoorRight->transform(), {0.f, -kDoorOpenAngle, 0.f}, kDoorSeconds);
            ShowObjective(std::string(kObjTrash));
            Show(DummyTrashBags, false);
            ShowMess(TrashBags, static_cast<int>(MessKind::Garbage));
            break;
        case 6:
            Show(GarbageOutline, false);
            Show(GarbagePointer, false);
            ShowObjective(std::string(kObjBroom));
            turnTo(Broom, 0.5f);
            Show(Broom, true);
            break;
        case 7:
            Show(Broom, false);
            ++step;
            turnTo(DoorPointer, 0.5f);
            ShowObjective(std::string(kObjMud));
            Show(DummyFootprints, false);
            ShowMess(Footprints, static_cast<int>(MessKind::Dirt));
            break;
        case 9:
            ShowObjective(std::string(kObjSpray));
            turnTo(Spray, 1.f);
            Show(Spray, true);
            if (gm) gm->Cash(gm->Cash() + stepGrant, CashFlow::Tutorial, "step grant");
            break;
        case 10:
            if (ui) Show(ui->interactButton, false);
            Show(Spray, false);
            ++step;
            ShowObjective(std::string(kObjSmell));
            turnTo(Smell, 0.5f);
            ShowMess(Smell, static_cast<int>(MessKind::Smell));
            break;
        case 12:
            ShowObjective(std::string(kObjWrench));
            turnTo(Wrench, 1.f);
            Show(Wrench, true);
            if (gm) gm->Cash(gm->Cash() + stepGrant, CashFlow::Tutorial, "step grant");
            break;
        case 13:
            if (ui) Show(ui->interactButton, false);
            Show(Wrench, false);
            ++step;
            ShowObjective(std::string(kObjRepair));
            if (RepairMachine) RepairMachine->health(0);
            Show(RepairMachineIndicator, true);
            turnTo(RepairMachineIndicator, 0.5f);
            Show(WrenchButtonFinger, false);
            Tappable(ButtonOf(BroomButton), true);
            Tappable(ButtonOf(SprayButton), true);
            break;
        case 15:
            Show(RepairMachineIndicator, false);
            if (ToolHandler::Instance) ToolHandler::Instance->SelectTool(ToolsType::Hands);
            ShowObjective(std::string(kObjCounter));
            if (gm) gm->GenerateCustomerNow();
            Show(interactFinger, true);
            Show(CounterPointer, true);
            turnTo(CounterPointer, 1.f);
            if (gm) gm->Cash(gm->Cash() + stepGrant, CashFlow::Tutorial, "step grant");
            break;
        case 16:
            ShowObjective(std::nullopt);
            Show(CounterPointer, false);
            Show(interactFinger, false);
            if (membershipFinger) {
                PointAtWish(*membershipFinger);
                membershipFinger->SetActive(true);
                membershipFinger->transform().localScale(bh::Vec3(0.f));
                fingerGrow_.Kill();
                fingerGrow_ =
                    bh::Tweens::Scale(membershipFinger->transform(), kFingerScale, kFingerGrowSeconds)
                        .SetDelay(kFingerDelay);
            }
            if (ui) Show(ui->LeaveCounter, false);
            break;
        case 17:
            fingerGrow_.Kill();
            Show(membershipFinger, false);
            Show(closeCounterFinger, true);
            ShowObjective(std::string(kObjCloseCounter));
            if (CashCounterManager* counter = CashCounterManager::Instance)
                Show(counter->TouchProtection, true);
            BlockCounter = true;
            if (ui) Show(ui->LeaveCounter, true);
            break;
        case 18:
            if (ui) {
                Show(ui->TabletButton, true);
                Tappable(ButtonOf(ui->TabletButton), true);
                Show(ui->interactButton, false);
            }
            Show(closeCounterFinger, false);
            ShowObjective(std::string(kObjTablet));
            Show(StoreBlock, true);
            Show(TabFinger, true);
            if (bh::Button* tablet = ui ? ButtonOf(ui->TabletButton) : nullptr; tablet && !tabletBound_) {
                tabletListener_ = tablet->AddListener([this] { Continue(); });
                tabletBound_ = true;
            }
            break;
        case 19: {
            if (bh::Button* tablet = ui ? ButtonOf(ui->TabletButton) : nullptr; tablet && tabletBound_)
                tablet->RemoveListener(tabletListener_);
            tabletBound_ = false;
            Show(StoreBlock, false);
            Show(TabFinger, false);
            SetTappable(otherButtons, false);
            ++step;
            Show(itemFinger, true);
            ShowObjective(std::string(kObjStation));
            ShopManager* shop = ShopManager::instance;
            if (shop)
                for (const auto& entry : shop->shopItems)
                    if (ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr)
                        Tappable(item->button, false);
            ShopItem* mine = shop && TutorialStation ? shop->ItemFor(*TutorialStation) : nullptr;
            entryButton_ = mine ? mine->button : nullptr;
            if (entryButton_) {
                Tappable(entryButton_, true);
                entryListener_ = entryButton_->AddListener([this] { Continue(); });
                entryBound_ = true;
            } else {
                bh::Log::Error("the tutorial's station has no entry in the station store");
            }
            if (StoreScroll) StoreScroll->vertical = false;
            Tappable(StoreButton, false);
            break;
        }
        case 21:
            Show(itemFinger, false);
            Show(PurchaseFinger, true);
            if (entryButton_ && entryBound_) entryButton_->RemoveListener(entryListener_);
            entryBound_ = false;
            if (StoreScroll) StoreScroll->vertical = true;
            // The tutorial's station must be affordable, or the player could never end the tutorial.
            if (TutorialStation) CoverPrice(TutorialStation->PurchasePrice);
            break;
        case kLastStep:
            EndTutorial();
            break;
        default:
            // Steps 8, 11, 14 and 20 are passed on the way; they have no actions.
            break;
    }
}

void TutorialManager::LicenseTutorial() {
    UIManager* ui = UIManager::instance;
    bh::Button* tablet = ui ? ButtonOf(ui->TabletButton) : nullptr;
    LicenseManager* licences = LicenseManager::instance;
    switch (LicenceStep) {
        case 0:
            if (CashCounterManager* counter = CashCounterManager::Instance) counter->CloseRegister();
            if (TabletHandler* t = TabletHandler::Instance) t->CloseTablet();
            if (ui) Show(ui->TabletButton, true);
            Tappable(tablet, true);
            Show(closeCounterFinger, false);
            ShowObjective(std::string(kObjLicenceTablet));
            Show(StoreBlock, true);
            Show(TabFinger, true);
            if (tablet && !licenceTabletBound_) {
                licenceTabletListener_ = tablet->AddListener([this] { LicenseTutorial(); });
                licenceTabletBound_ = true;
            }
            break;
        case 1:
            if (tablet && licenceTabletBound_) tablet->RemoveListener(licenceTabletListener_);
            licenceTabletBound_ = false;
            Show(StoreBlock, false);
            Show(TabFinger, false);
            SetTappable(otherButtons, false);
            Tappable(LicenseButton, true);
            if (LicenseButton && !licenceTabBound_) {
                licenceTabListener_ = LicenseButton->AddListener([this] { LicenseTutorial(); });
                licenceTabBound_ = true;
            }
            Show(LicenseFinger, true);
            ShowObjective(std::string(kObjLicences));
            break;
        case 2: {
            if (LicenseButton && licenceTabBound_) LicenseButton->RemoveListener(licenceTabListener_);
            licenceTabBound_ = false;
            Show(LicenseFinger, false);
            Show(LicenseItemFinger, true);
            ShowObjective(std::string(kObjLicence));
            if (licences) {
                for (LicenseItem* item : licences->items)
                    if (item) Tappable(item->Button, false);
                // The licence the banner names, wherever the list has it.
                LicenseItem* asked = licences->GetLicenseItemData(kLessonLicence);
                licenceItemButton_ = asked ? asked->Button : nullptr;
                if (licenceItemButton_) {
                    Tappable(licenceItemButton_, true);
                    licenceListener_ = licenceItemButton_->AddListener([this] { LicenseTutorial(); });
                    licenceItemBound_ = true;
                } else {
                    bh::Log::Error("the licence lesson's licence has no item on the licence list");
                }
            }
            if (LicenseScroll) LicenseScroll->vertical = false;
            break;
        }
        case 3:
            // Moved on first, so the list set up again below no longer binds this lesson.
            ++LicenceStep;
            Show(LicenseItemFinger, false);
            ShowObjective(std::nullopt);
            if (licenceItemButton_ && licenceItemBound_) licenceItemButton_->RemoveListener(licenceListener_);
            licenceItemBound_ = false;
            if (LicenseScroll) LicenseScroll->vertical = true;
            SetTappable(otherButtons, true);
            // Every licence item is set up again: the lesson had made them all untappable.
            if (licences) licences->SetupItems();
            bh::Log::Info("the licence lesson ended after {:.1f} game seconds",
                          bh::Time::time() - startedAt_);
            return;
        default:
            break;
    }
    if (LicenceStep < std::numeric_limits<int>::max()) ++LicenceStep;
}

}  // namespace brass
