// The scripted player's first day: it follows the tutorial's steps through the same widgets, view ray and
// held buttons as a person, then the licence tutorial after the first level-up.
#include <algorithm>

#include "autopilot/DayRunner.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/player/PlayerManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace brass::content {
namespace {

// [game seconds] the stick is pushed in the walking lesson
constexpr float kWalkLessonPush = 0.3f;
// [game seconds] a step that has not moved on by then is tried again from the start of its approach
constexpr float kStepRetry = 6.f;
// [m] from a thing on the floor, and from a thing at chest height, to stand when using it
constexpr float kFloorGap = 0.45f;
constexpr float kChestGap = 0.7f;

long Frames(float seconds) { return static_cast<long>(seconds / bh::Engine::kFixedDt); }

bh::GameObject* Child(bh::GameObject* panel, const char* name) {
    bh::Transform* t = panel ? panel->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

bool PlayerHands::Walk(bool on) {
    bh::Joystick* stick = UIManager::instance ? UIManager::instance->joystick : nullptr;
    if (!stick) return false;
    if (on)
        stick->Drag({0.f, 1.f});
    else
        stick->Release();
    return true;
}

bool DayRunner::ApproachAndTap(bh::GameObject* thing, bh::GameObject* button, float gap) {
    if (!thing || !thing->activeInHierarchy()) return false;
    const bh::Vec3 at = thing->transform().position();
    if (approached_ != thing) {
        bh::Vec3 stand;
        if (!StandBy(at, {0.15f, 0.15f}, gap, stand)) return false;
        if (!hands_->GoTo(stand, at)) return false;
        approached_ = thing;
        return true;
    }
    // Tap only once the view ray rests on it, so the button is the one it offers.
    if (Looking() == thing) hands_->Tap(button);
    return true;
}

int DayRunner::TutorialStep() const {
    return TutorialManager::instance ? TutorialManager::instance->step : -1;
}

bool DayRunner::PlayTutorial() {
    TutorialManager* t = TutorialManager::instance;
    UIManager* ui = UIManager::instance;
    if (!t || !ui) return false;
    if (!TutorialManager::Running()) return PlayLicenceTutorial();
    if (tutorialRan_ < 0) tutorialRan_ = 1;
    // The guide turns the player towards the next thing: the hands wait for the turn to end.
    if (!t->hasReachedTarget || Shown(t->CamBlock)) return true;
    if (t->step != lastTutorialStep_) {
        lastTutorialStep_ = t->step;
        tutorialFrames_ = 0;
        approached_.reset();
    }
    // A step that hangs (an approach that missed) starts its approach again.
    if (++tutorialFrames_ > Frames(kStepRetry)) {
        tutorialFrames_ = 0;
        approached_.reset();
    }
    PlayerManager* player = PlayerManager::instance;
    CashCounterManager* counter = CashCounterManager::Instance;
    switch (t->step) {
        case TutorialManager::kStepLanguage:
            hands_->Tap(Child(t->LanguagePanel, "CloseLanguage"));
            return true;
        case 0:
        case 1:
            if (t->SkipBtn) hands_->Tap(&t->SkipBtn->gameObject());
            return true;
        case TutorialManager::kStepWalk:
            // A push on the stick, as a person tries it; the lesson moves on by itself a moment later.
            if (tutorialFrames_ == 1) hands_->Walk(true);
            if (tutorialFrames_ == Frames(kWalkLessonPush)) hands_->Walk(false);
            return true;
        case TutorialManager::kStepBuyVenue:
            ApproachAndTap(t->ForSaleBoard, ui->interactButton, kChestGap);
            return true;
        case TutorialManager::kStepRename:
            hands_->Tap(Child(t->RenamePanel, "RenameDone"));
            return true;
        case TutorialManager::kStepOpenDoors:
            if (GymManager::instance->DoorLeft)
                if (bh::Transform* leaf = GymManager::instance->DoorLeft->transform().Find("Panel"))
                    ApproachAndTap(&leaf->gameObject(), ui->interactButton, kChestGap + 0.6f);
            return true;
        case TutorialManager::kStepTrash: {
            // Garbage in flight lands by itself.
            if (player && player->Carrying()) return true;
            bh::GameObject* next = nullptr;
            if (t->TrashBags)
                for (bh::Transform* piece : t->TrashBags->transform().children())
                    if (piece->gameObject().CompareTag("GarbageItem") && !piece->gameObject().destroying()) {
                        next = &piece->gameObject();
                        break;
                    }
            if (approached_ && approached_.get() != next) approached_.reset();
            ApproachAndTap(next, ui->GarbageButton, kFloorGap);
            return true;
        }
        case 7:
            ApproachAndTap(t->Broom, ui->interactButton, kChestGap);
            return true;
        case 10:
            ApproachAndTap(t->Spray, ui->interactButton, kChestGap);
            return true;
        case 13:
            ApproachAndTap(t->Wrench, ui->interactButton, kChestGap);
            return true;
        case 9:
        case 12:
        case 15:
            // Sweeping, spraying and the repair are the hall's chores.
            KeepTheHallUp();
            return true;
        case TutorialManager::kStepOpenCounter:
        case 17: {
            if (!counter) return true;
            if (!(ui->LeaveCounter && ui->LeaveCounter->activeSelf()) && !counter->WishShown()) {
                if (!atCounter_) StandAtTheCounter();
                if (atCounter_ && Looking() == &counter->gameObject()) hands_->Tap(ui->interactButton);
                return true;
            }
            if (!counter->WishShown() || !counter->popUpText) return true;
            for (std::size_t i = 0; i < counter->membershipButton.size(); ++i)
                if (counter->popUpText->term == Name(static_cast<SubscriptionType>(i)) &&
                    counter->membershipButton[i])
                    hands_->Tap(&counter->membershipButton[i]->gameObject());
            return true;
        }
        case 18:
            atCounter_ = false;
            hands_->Tap(ui->LeaveCounter);
            return true;
        case TutorialManager::kStepTablet:
            hands_->Tap(ui->TabletButton);
            return true;
        case TutorialManager::kStepStoreEntry: {
            TabletHandler* tablet = TabletHandler::Instance;
            if (!tablet || !tablet->IsOpen() || tablet->IsSliding()) return true;
            ShopItem* item = ShopManager::instance && t->TutorialStation
                                 ? ShopManager::instance->ItemFor(*t->TutorialStation)
                                 : nullptr;
            if (item) hands_->Tap(&item->gameObject());
            return true;
        }
        case TutorialManager::kStepBuyStation:
            if (Shown(ui->PurchasePanel) && ui->PurchaseBtn) hands_->Tap(&ui->PurchaseBtn->gameObject());
            return true;
        default:
            return true;
    }
}

bool DayRunner::PlayLicenceTutorial() {
    TutorialManager* t = TutorialManager::instance;
    UIManager* ui = UIManager::instance;
    TabletHandler* tablet = TabletHandler::Instance;
    if (!t || !tablet) return false;
    const int at = t->LicenceStep;
    if (at < 1 || at > 4) {
        // The first station's trip leaves the tablet open when the tutorial ends.
        if (tutorialRan_ == 1 && !tabletClosedAfter_ && at == 0) {
            tabletClosedAfter_ = true;
            if (tablet->IsOpen()) tablet->CloseTablet();
        }
        return false;
    }
    if (at == 4) {
        if (licenceLessonDone_) return false;
        // The lesson ends on the licence's purchase panel: bought when the cash pays for it, and the tablet
        // closed again.
        if (Shown(ui->PurchasePanel)) {
            if (!licenceBuyTried_ && ui->PurchaseBtn)
                licenceBuyTried_ = hands_->Tap(&ui->PurchaseBtn->gameObject());
            else if (bh::GameObject* cancel = Child(ui->PurchasePanel, "ClosePurchasePanel"))
                hands_->Tap(cancel);
            return true;
        }
        if (tablet->IsSliding()) return true;
        if (tablet->IsOpen()) {
            if (bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet"))
                hands_->Tap(&close->gameObject());
            return true;
        }
        licenceLessonDone_ = true;
        return false;
    }
    // A job in the hands is finished first, as a person would.
    if (stockJob_ != StockJob::None || chore_ != Chore::None ||
        (PlayerManager::instance && PlayerManager::instance->Carrying()))
        return false;
    if (ui->LeaveCounter && ui->LeaveCounter->activeInHierarchy()) {
        atCounter_ = false;
        hands_->Tap(ui->LeaveCounter);
        return true;
    }
    if (tablet->IsSliding()) return true;
    if (at == 1) {
        if (!tablet->IsOpen()) hands_->Tap(ui->TabletButton);
        return true;
    }
    if (at == 2) {
        if (t->LicenseButton) hands_->Tap(&t->LicenseButton->gameObject());
        return true;
    }
    // The item the lesson's hand lies on.
    LicenseManager* licences = LicenseManager::instance;
    LicenseItem* asked = licences ? licences->GetLicenseItemData(TutorialManager::kLessonLicence) : nullptr;
    if (asked && asked->Button) hands_->Tap(&asked->Button->gameObject());
    return true;
}

}  // namespace brass::content
