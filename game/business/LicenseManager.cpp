#include "game/business/LicenseManager.h"

#include <algorithm>

#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/ui/Text.h"

namespace brass {
namespace {
constexpr int kLastLicence = static_cast<int>(LicensesPrefs::ExpansionLicense);

/// [game seconds] the timeline on `timeline` lasts; 0 when it has none.
float TimelineLength(const bh::GameObject* timeline) {
    const auto* director = timeline ? timeline->GetComponent<bh::PlayableDirector>() : nullptr;
    return director ? std::max(0.f, director->duration) : 0.f;
}

/// Lists the pieces of pre-placed mess that are still there, each once and each on the meter.
void ListMess(GarbageHandler& mess, const std::vector<bh::Ref<bh::GameObject>>& pieces,
              std::vector<bh::Ref<bh::GameObject>>& list) {
    for (const auto& piece : pieces) {
        // A piece cleaned already is gone for good: nothing dead is listed.
        if (!piece || piece->destroying()) continue;
        mess.ListPiece(list, *piece);
    }
}
}  // namespace

void LicenseItem::Start() {
    if (!BuyButton) return;
    if (auto* label = BuyButton->GetComponentInChildren<bh::Text>(true))
        label->text = FormatShortest(Price) + "$";
}

void LicenseItem::Setup() {
    const int level = LevelUpManager::instance ? LevelUpManager::instance->Level() : 0;
    if (level < levelToUnlock - 1) {
        Show(Lock, true);
        if (Button) Button->interactable = false;
        return;
    }
    Show(Lock, false);
    const bool owned = LicenseManager::IsLicensePurchased(PurchasePref);
    if (Button) Button->interactable = !owned;
    Show(PurchasedButton, owned);
    Show(BuyButton, !owned);
}

bool LicenseManager::IsLicensePurchased(LicensesPrefs pref) {
    if (pref == LicensesPrefs::none) return false;
    return bh::StoredFlag(Name(pref));
}

bool LicenseManager::NeedsExpansion(LicensesPrefs pref) {
    return pref == LicensesPrefs::MachinesLvl3License || pref == LicensesPrefs::ShopLicense ||
           pref == LicensesPrefs::SwimingPoolLicense;
}

int LicenseManager::OwnedCount() {
    int owned = 0;
    for (int i = 1; i <= kLastLicence; ++i)
        owned += IsLicensePurchased(static_cast<LicensesPrefs>(i)) ? 1 : 0;
    return owned;
}

LicenseItem* LicenseManager::GetLicenseItemData(LicensesPrefs pref) const {
    for (LicenseItem* item : items)
        if (item && item->PurchasePref == pref) return item;
    return nullptr;
}

void LicenseManager::Awake() { instance = this; }

void LicenseManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LicenseManager::Start() {
    SetupItems();
    // Every station has started by the next frame, with its stored key known.
    if (IsLicensePurchased(LicensesPrefs::SwimingPoolLicense)) StartRoutine(GrantPoolAtStart());
}

bh::Routine LicenseManager::GrantPoolAtStart() {
    co_await bh::NextFrame();
    GrantPool();
}

void LicenseManager::SetupItems() {
    // While the licence lesson waits for its licence to be tapped, that item stays the only tappable one.
    const bool lesson = TutorialManager::CurrentLicenceStep() == kTutorialLicenceStep;
    for (LicenseItem* item : items) {
        if (!item) continue;
        item->Setup();
        if (!item->Button) continue;
        item->Button->RemoveAllListeners();
        const bool asked = item->PurchasePref == TutorialManager::kLessonLicence;
        if (lesson && !asked) item->Button->interactable = false;
        if (lesson && asked)
            item->Button->AddListener([] {
                if (TutorialManager::instance) TutorialManager::instance->LicenseTutorial();
            });
        bh::Ref<LicenseItem> ref(item);
        item->Button->AddListener([this, ref] {
            if (ref) Purchase(*ref);
        });
    }
}

void LicenseManager::Purchase(LicenseItem& item) {
    // A licence is bought once: an owned one is never offered again, whatever taps it.
    if (IsLicensePurchased(item.PurchasePref)) return;
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (NeedsExpansion(item.PurchasePref) && !IsLicensePurchased(LicensesPrefs::ExpansionLicense)) {
        StartRoutine(ui->ShowError(kExpansionNeeded));
        return;
    }
    bh::Ref<LicenseItem> ref(&item);
    ui->OpenPurchasePanel(
        item.gameObject().name, item.Price,
        [this, ref] {
            if (ref) PayWithCash(*ref);
        },
        nullptr);
}

void LicenseManager::PayWithCash(LicenseItem& item) {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!gm) return;
    // A panel left open on a licence owned by now takes nothing.
    if (IsLicensePurchased(item.PurchasePref)) {
        if (ui) ui->ClosePurchasePanel();
        return;
    }
    if (gm->Cash() >= item.Price) {
        gm->Cash(gm->Cash() - item.Price, CashFlow::Licence, Name(item.PurchasePref));
        Purchased(item);
    } else if (ui) {
        StartRoutine(ui->ShowCashError());
    }
}

void LicenseManager::PayWithAd(LicenseItem& item) {
    if (IsLicensePurchased(item.PurchasePref)) return;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    bh::Ref<LicenseItem> ref(&item);
    ads->ShowRewardedVideo(
        [this, ref] {
            if (ref) Purchased(*ref);
        },
        Name(item.PurchasePref));
}

void LicenseManager::Purchased(LicenseItem& item) {
    if (item.PurchasePref == LicensesPrefs::none) return;
    const bool ownedBefore = IsLicensePurchased(item.PurchasePref);
    bh::Prefs::SetInt(std::string(Name(item.PurchasePref)), 1);
    if (TabletHandler::Instance) TabletHandler::Instance->SetupAllTabItems();
    if (UIManager::instance) UIManager::instance->ClosePurchasePanel();
    // The effect of a licence happens once: the hall is not opened again, nor its mess listed twice.
    if (ownedBefore) return;
    GymManager* gm = GymManager::instance;
    switch (item.PurchasePref) {
        case LicensesPrefs::ExpansionLicense:
            OpenExpansion();
            break;
        case LicensesPrefs::SwimingPoolLicense:
            OpenPool();
            break;
        case LicensesPrefs::ShopLicense:
            if (gm) {
                Show(gm->ProteinShopCanvas, false);
                Show(gm->ProteinShopThings, true);
            }
            if (GymShopManager::Instance) GymShopManager::Instance->updateProduct();
            break;
        case LicensesPrefs::ProductsLvl2License:
            // The second rack stands in the store from now on, and the counter offers the new products.
            if (GymShopManager* shop = GymShopManager::Instance) {
                Show(shop->Rack2, true);
                shop->updateProduct();
            }
            break;
        case LicensesPrefs::ProductsLvl3License:
            if (GymShopManager* shop = GymShopManager::Instance) {
                Show(shop->Rack3, true);
                shop->updateProduct();
            }
            break;
        default:
            // The station, staff and product licences act through the screens the refresh brought up to
            // date.
            break;
    }
}

void LicenseManager::PlayCinematic(bh::GameObject* timeline) {
    // The venue manager hides the HUD for as long as the timeline plays; the routine is this component's.
    if (GymManager* gm = GymManager::instance) StartRoutine(gm->Level3Anim(TimelineLength(timeline)));
}

void LicenseManager::OpenExpansion() {
    GymManager* gm = GymManager::instance;
    if (TabletHandler::Instance) TabletHandler::Instance->CloseTablet();
    if (!gm) return;
    Show(gm->GymWall, false);
    Show(gm->GymExpansionTimeline, true);
    Show(gm->ExpansionGarbage, true);
    if (GarbageHandler* mess = GarbageHandler::Instance) {
        // Its pieces are worth kExpansionMessWorth together.
        ListMess(*mess, gm->expansionDirts, mess->dirts);
        ListMess(*mess, gm->expansionSmells, mess->smells);
        ListMess(*mess, gm->expansionTrash, mess->garbages);
        if (mess->ExpansionArea &&
            std::find(mess->areas.begin(), mess->areas.end(), mess->ExpansionArea) == mess->areas.end())
            mess->areas.push_back(mess->ExpansionArea);
    }
    PlayCinematic(gm->GymExpansionTimeline);
}

void LicenseManager::OpenPool() {
    GymManager* gm = GymManager::instance;
    if (TabletHandler::Instance) TabletHandler::Instance->CloseTablet();
    if (!gm) return;
    Show(gm->PoolWall, false);
    Show(gm->PoolExpansionTimeline, true);
    PlayCinematic(gm->PoolExpansionTimeline);
    GrantPool();
}

void LicenseManager::GrantPool() {
    GymManager* gm = GymManager::instance;
    if (!gm) return;
    for (GymMachine* station : gm->Machines)
        if (station && station->type == MachineType::SwimingPool && !station->isPurchased)
            station->Purchase();
}

}  // namespace brass
