// The scripted player's licence shopping: a trip to the tablet's licence list at the calm moment before the
// doors let anyone in, buying in the order of content/data/runner.json what the cash pays for with the
// plan's reserve left over.
#include <string>

#include "autopilot/DayRunner.h"
#include "content/data/ContentData.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {
// [game seconds] a licence trip that has not ended by then is given up, the tablet closed
constexpr float kLicenceTripGiveUp = 20.f;
}  // namespace

LicenseItem* DayRunner::LicenceToBuy() {
    LicenseManager* licences = LicenseManager::instance;
    GymManager* gm = GymManager::instance;
    if (!licences || !gm) return nullptr;
    if (!planRead_) {
        planRead_ = true;
        const nlohmann::json data = LoadJson("runner.json");
        for (const auto& p : At(data, "licences")) {
            LicencePlan plan;
            plan.licence = LicenceNamed(Str(p, "license"));
            plan.keep = Num(p, "keep", 0.f);
            plan.wait = Flag(p, "wait", false);
            if (plan.licence != LicensesPrefs::none) licencePlan_.push_back(plan);
        }
    }
    for (const LicencePlan& plan : licencePlan_) {
        LicenseItem* item = licences->GetLicenseItemData(plan.licence);
        // For sale: not owned and not locked below its level, which is what a tappable item says.
        if (!item || !item->Button || !item->Button->interactable) continue;
        // Without the expansion the licence answers with an error: not worth a tap.
        if (LicenseManager::NeedsExpansion(plan.licence) &&
            !LicenseManager::IsLicensePurchased(LicensesPrefs::ExpansionLicense))
            continue;
        if (gm->Cash() - item->Price >= plan.keep) return item;
        if (plan.wait) return nullptr;  // saving up for this one
    }
    return nullptr;
}

bool DayRunner::BuyLicences() {
    TabletHandler* tablet = TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    GymManager* gm = GymManager::instance;
    if (!tablet || !tablet->Tablet || !LicenseManager::instance) return false;
    if (!licensing_) {
        if (licensedOnDay_ == ui->Day() || !CalmMoment() || !LicenceToBuy()) return false;
        if (licenceScreen_ < 0) licenceScreen_ = TabletScreenFor("licences");
        if (licenceScreen_ < 0 || static_cast<std::size_t>(licenceScreen_) >= tablet->Screens.size())
            return false;
        licensing_ = true;
        licensedOnDay_ = ui->Day();
        licenceFrames_ = 0;
    }
    const bool givenUp = ++licenceFrames_ > static_cast<long>(kLicenceTripGiveUp / bh::Engine::kFixedDt);
    // A licence that opens part of the hall plays its cinematic, the HUD hidden: the player watches.
    if (gm->InCinematic()) return true;
    LicenseItem* want = givenUp ? nullptr : LicenceToBuy();
    if (const std::optional<bool> step = ToTheTablet(want != nullptr, licensing_)) return *step;
    if (ui->PurchasePanel && ui->PurchasePanel->activeInHierarchy()) {
        // The panel names what it sells: pay only for the licence wanted.
        const bool offered =
            want && !ui->tempMach && ui->nameText && ui->nameText->text == want->gameObject().name;
        if (offered && ui->PurchaseBtn)
            hands_->Tap(&ui->PurchaseBtn->gameObject());
        else if (bh::Transform* cancel = ui->PurchasePanel->transform().Find("ClosePurchasePanel"))
            hands_->Tap(&cancel->gameObject());
        return true;
    }
    if (!want) {
        if (bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet"))
            hands_->Tap(&close->gameObject());
        return true;
    }
    const auto screen = static_cast<std::size_t>(licenceScreen_);
    if (!tablet->Screens[screen]->activeSelf()) {
        if (screen < tablet->HeaderButtons.size() && tablet->HeaderButtons[screen])
            hands_->Tap(&tablet->HeaderButtons[screen]->gameObject());
        return true;
    }
    hands_->Tap(&want->gameObject());
    return true;
}

}  // namespace brass::content
