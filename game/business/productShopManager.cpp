#include "game/business/productShopManager.h"

#include <algorithm>
#include <cmath>

#include "game/business/Package.h"
#include "game/business/ShopProductItem.h"
#include "game/counters/ItemsManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass {
namespace {
// A stored package holding more than this is damage, not a pack (when no entry of the product screen says
// what its pack holds).
constexpr int kMostUnitsStored = 1000;
// More stored packages than this is damage: the rest are left out, logged once.
constexpr std::size_t kMostPackagesStored = 64;
// [m] packages restored at one point are laid out this far apart, so they do not overlap.
constexpr float kRestoredPackageSpacing = 0.6f;
// [m] a stored position further out than this from the spawn point is damage: the package comes back there.
constexpr float kFarthestStored = 200.f;
}  // namespace

void productShopManager::Awake() { instance = this; }

std::vector<Package*> productShopManager::Packages() {
    packages.erase(
        std::remove_if(packages.begin(), packages.end(),
                       [](const bh::Ref<Package>& p) { return !p || p->gameObject().destroying(); }),
        packages.end());
    std::vector<Package*> out;
    out.reserve(packages.size());
    for (const auto& p : packages) out.push_back(p.get());
    return out;
}

void productShopManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void productShopManager::Start() {
    for (ShopProductItem* entry : items)
        if (entry) entry->SetPrices();
    SetupItems();
    RestorePackages();
}

void productShopManager::SetupItems() {
    for (ShopProductItem* entry : items) {
        if (!entry) continue;
        entry->Setup();
        if (!entry->Button) continue;
        entry->Button->RemoveAllListeners();
        bh::Ref<ShopProductItem> e(entry);
        entry->Button->AddListener([this, e] {
            if (e) Purchase(*e);
        });
    }
}

void productShopManager::Purchase(ShopProductItem& item) {
    UIManager* ui = UIManager::instance;
    // A locked entry cannot be tapped; a call from anywhere else is refused the same way.
    if (!ui || !item.Unlocked()) return;
    bh::Ref<ShopProductItem> e(item);
    ui->OpenPurchasePanel(
        item.gameObject().name, item.Price,
        [this, e] {
            if (e) PayWithCash(*e);
        },
        [this, e] {
            if (e) PayWithAd(*e);
        });
}

void productShopManager::PayWithCash(ShopProductItem& item) {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!gm || !ui) return;
    if (gm->Cash() >= item.Price) {
        gm->Cash(gm->Cash() - item.Price, CashFlow::Pack, Name(item.ItemType));
        MakePackage(item);
        ui->ClosePurchasePanel();
    } else {
        StartRoutine(ui->ShowCashError());
    }
}

void productShopManager::PayWithAd(ShopProductItem& item) {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    bh::Ref<ShopProductItem> e(item);
    ads->ShowRewardedVideo(
        [this, e] {
            if (!e) return;
            MakePackage(*e);
            if (UIManager::instance) UIManager::instance->ClosePurchasePanel();
        },
        kRewardPlacement);
}

Package* productShopManager::MakePackage(ShopProductItem& item) {
    if (!PackageSpawn) return nullptr;
    return MakePackageAt(item.ItemType, item.Quantity, PackageSpawn->position());
}

Package* productShopManager::MakePackageAt(StoreItem item, int quantity, bh::Vec3 position) {
    if (!package.build) {
        bh::Log::Error("no package made: the venue has no package template");
        return nullptr;
    }
    const bh::Quat turn = PackageSpawn ? PackageSpawn->rotation() : bh::QuatIdentity();
    bh::GameObject& made = gameObject().scene().Instantiate(package, position, turn);
    Package* p = made.GetComponent<Package>();
    if (!p) {
        bh::Log::Error("the package template has no Package component");
        gameObject().scene().Destroy(made);
        return nullptr;
    }
    p->MakePackage(item, quantity);
    made.SetActive(true);
    return p;
}

void productShopManager::RestorePackages() {
    const PackagesRecord stored = Package::Stored();
    if (stored.packages.empty()) return;
    const bh::Vec3 spawn = PackageSpawn ? PackageSpawn->position() : bh::Vec3(0.f);
    const ItemsManager* catalogue = ItemsManager::instance;
    // A package holds at most its product's pack.
    auto packUnits = [this](StoreItem item) {
        for (const ShopProductItem* entry : items)
            if (entry && entry->ItemType == item) return entry->Quantity;
        return kMostUnitsStored;
    };
    if (stored.packages.size() > kMostPackagesStored)
        bh::Log::Warning("the save holds {} packages; more than {} is damage, the rest are left out",
                         stored.packages.size(), kMostPackagesStored);
    std::vector<bh::Vec3> placed;
    for (const PackageRecord& r : stored.packages) {
        if (placed.size() >= kMostPackagesStored) break;
        const auto item = static_cast<StoreItem>(r.item);
        // A record the game could not have written is left out.
        if (!catalogue || !catalogue->GetItemData(item) || item == StoreItem::none || r.quantity <= 0 ||
            r.quantity > packUnits(item)) {
            bh::Log::Warning("a stored package ({} of product {}) is damaged; left out", r.quantity, r.item);
            continue;
        }
        bh::Vec3 at{r.x, r.y, r.z};
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) ||
            glm::length(at - spawn) > kFarthestStored)
            at = spawn;
        // Packages stored at one point (or sent back to the spawn) are set out side by side on a small grid.
        for (int step = 0; step < static_cast<int>(kMostPackagesStored); ++step) {
            const bool taken = std::any_of(placed.begin(), placed.end(), [&](const bh::Vec3& p) {
                return glm::length(p - at) < kRestoredPackageSpacing * 0.5f;
            });
            if (!taken) break;
            at.x += kRestoredPackageSpacing;
            if ((step + 1) % 4 == 0) {
                at.x -= 4.f * kRestoredPackageSpacing;
                at.z += kRestoredPackageSpacing;
            }
        }
        placed.push_back(at);
        MakePackageAt(item, r.quantity, at);
    }
    // Whatever was left out is gone from the record too.
    Package::SaveAll(gameObject().scene());
}

}  // namespace brass
