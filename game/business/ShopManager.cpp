#include "game/business/ShopManager.h"

#include <string>

#include "game/business/LicenseManager.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/customers/GymMachine.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Engine.h"

namespace brass {

void ShopManager::Awake() { instance = this; }

void ShopManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopManager::Start() {
    machines = GymManager::instance ? &GymManager::instance->Machines : nullptr;
    shopItems.clear();
    started_ = true;
    StartRoutine(StartUp());
}

void ShopManager::OnEnable() {
    // A routine dies with its object switched off: a tablet closed within the start-up's wait would leave the
    // station store empty for good.
    if (started_ && shopItems.empty()) StartRoutine(StartUp());
}

bh::Routine ShopManager::StartUp() {
    co_await bh::WaitForSeconds(kSetupDelay);
    SetupStore();
}

void ShopManager::SetupStore() {
    // Once: the entries exist already when a second start-up's wait ends.
    if (!machines || !ItemPrefab.build || !shopItems.empty()) return;
    for (GymMachine* station : *machines) {
        // The pool comes with its own licence and is not sold here.
        if (!station || station->type == MachineType::SwimingPool) continue;
        bh::GameObject& entry = bh::Instantiate(ItemPrefab, bh::Vec3(0.f), bh::QuatIdentity(), Grid);
        shopItems.emplace_back(entry);
        entry.SetActive(true);
        ShopItem* item = entry.GetComponent<ShopItem>();
        if (!item) continue;
        item->machine = station;
        if (item->Name) {
            item->Name->text = std::string(Name(station->type));
            item->Name->SetTerm(item->Name->text);
        }
        if (item->Price) item->Price->text = FormatShortest(station->PurchasePrice) + "$";
        if (item->image) item->image->sprite = station->UiSprite;
        if (item->button) {
            item->button->RemoveAllListeners();
            bh::Ref<GymMachine> offered(station);
            item->button->AddListener([offered] {
                if (offered && UIManager::instance) UIManager::instance->OpenPurchasePanel(*offered);
            });
            item->button->interactable = !station->isPurchased;
        }
        Show(item->purchased, station->isPurchased);
    }
    checkLicense();
}

void ShopManager::checkLicense() {
    for (const auto& entry : shopItems) {
        ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
        if (!item || !item->machine) continue;
        const LicensesPrefs needed = item->machine->License;
        if (needed == LicensesPrefs::none || LicenseManager::IsLicensePurchased(needed)) {
            Show(item->LevelLock, false);
            // Lifting the lock is not enough to make an entry tappable: a bought station stays
            // untappable here, whatever its licence.
            if (item->button) item->button->interactable = !item->machine->isPurchased;
            Show(item->pricebtn, true);
            continue;
        }
        Show(item->LevelLock, true);
        if (item->button) item->button->interactable = false;
        Show(item->pricebtn, false);
        // The lock tells the player which licence to buy: its title in the licence list, or, when the list
        // has no item for it, the licence's own name.
        if (!item->LevelLock) continue;
        if (auto* line = item->LevelLock->GetComponentInChildren<bh::Text>(true)) {
            const LicenseItem* licence =
                LicenseManager::instance ? LicenseManager::instance->GetLicenseItemData(needed) : nullptr;
            line->text = licence ? licence->gameObject().name : std::string(Name(needed));
        }
    }
}

void ShopManager::checkPurchaseStatus() {
    for (const auto& entry : shopItems) {
        ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
        if (!item || !item->machine) continue;
        Show(item->purchased, item->machine->isPurchased);
        if (item->button) item->button->interactable = !item->machine->isPurchased;
    }
    // A station still barred by its licence stays barred.
    checkLicense();
}

ShopItem* ShopManager::ItemFor(const GymMachine& machine) const {
    for (const auto& entry : shopItems)
        if (ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
            item && item->machine == &machine)
            return item;
    return nullptr;
}

// Sets the bought look without reading isPurchased, so it works even before the caller has set
// that flag. The flag must be set by the next checkLicense, which reads it and would otherwise
// make the entry tappable again.
void ShopManager::MarkBought(const GymMachine& machine) {
    ShopItem* item = ItemFor(machine);
    if (!item) return;
    if (item->button) item->button->interactable = false;
    Show(item->purchased, true);
}

}  // namespace brass
