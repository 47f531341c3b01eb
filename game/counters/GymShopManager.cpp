#include "game/counters/GymShopManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/counters/productOption.h"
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
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace brass {
namespace {
constexpr int kStepOpenCounter = 16;  // the tutorial step that opening a counter completes

bool TutorialAt(int step) {
    return GymManager::instance && GymManager::instance->IsTutorial && TutorialManager::CurrentStep() == step;
}
void Vibrate() {
    if (bh::DeviceServices* d = bh::DeviceServices::Current()) d->Vibrate();
}
/// The store serves only in opening hours.
bool ShopHours() {
    if (!GymManager::instance || !TimeManager::instance) return true;
    const float t = TimeManager::instance->TimeOfDay();
    return t >= static_cast<float>(GymManager::instance->ShopOpenTime) &&
           t < static_cast<float>(GymManager::instance->ShopCloseTime);
}
const ItemsData* Catalogue(StoreItem item) {
    return ItemsManager::instance ? ItemsManager::instance->GetItemData(item) : nullptr;
}
}  // namespace

void GymShopManager::Awake() { Instance = this; }

void GymShopManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GymShopManager::Start() {
    if (UIManager* ui = UIManager::instance) {
        if (auto* b = ui->LeaveShopCounter ? ui->LeaveShopCounter->GetComponent<bh::Button>() : nullptr)
            b->AddListener([this] { CloseRegister(); });
        if (auto* b = ui->DiscardCustomer ? ui->DiscardCustomer->GetComponent<bh::Button>() : nullptr) {
            b->RemoveAllListeners();
            b->AddListener([this] { DiscardCustomer(); });
        }
    }
    Show(TouchProtection, true);
    CustomerQueue.clear();
    Show(Rack2, LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl2License));
    Show(Rack3, LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl3License));
    updateProduct();
}

void GymShopManager::updateProduct() {
    for (productOption* option : ProductsOption) {
        if (!option) continue;
        Show(&option->gameObject(), true);
        option->Setup();
    }
}

int GymShopManager::Stock(StoreItem item) const {
    int units = 0;
    for (const RackItem* rack : Racks)
        if (rack && rack->item == item) units += rack->itemCount;
    return units;
}

bh::Vec3 GymShopManager::SlotPosition(std::size_t k) const {
    const bh::Vec3 base = CustomerQueuePos ? CustomerQueuePos->position() : transform().position();
    return base - bh::Vec3(kQueueSpacing * static_cast<float>(k), 0.f, 0.f);
}

void GymShopManager::PruneQueue() {
    CustomerQueue.erase(std::remove_if(CustomerQueue.begin(), CustomerQueue.end(),
                                       [](const bh::Ref<Customer>& c) { return !c; }),
                        CustomerQueue.end());
}

std::size_t GymShopManager::QueueSize() {
    PruneQueue();
    return CustomerQueue.size();
}

bool GymShopManager::WishShown() const {
    return wishFor_ && !CustomerQueue.empty() && CustomerQueue.front() == wishFor_;
}

void GymShopManager::DropWish() {
    wishFor_.reset();
    Show(PopUpMessage, false);
}

void GymShopManager::StartPolling() {
    // One polling routine at a time, so a customer's wish is never drawn twice over.
    StopAllRoutines();
    StartRoutine(checkCustomer());
}

void GymShopManager::StartRegister() {
    UIManager* ui = UIManager::instance;
    if (ui) {
        Show(ui->LeaveShopCounter, true);
        Show(ui->DiscardCustomer, true);
        Show(ui->HygieneMeter, false);
        Show(ui->FPController, false);
        // Nobody walks from the counter: its stick would lie over the counter's buttons.
        if (ui->joystick) Show(&ui->joystick->gameObject(), false);
        // The view ray stops while the counter view is up, so its button would stay behind.
        Show(ui->interactButton, false);
    }
    Show(CounterCamera, true);
    if (ui && CounterCamera) ui->ChangeCanvasCamera(CounterCamera->GetComponent<bh::Camera>());
    open_ = true;
    DropWish();
    StartPolling();
    Show(TouchProtection, false);
    if (ui) Show(ui->TabletButton, false);
    updateProduct();
    if (ui) Show(ui->pauseButton, false);
    if (TutorialAt(kStepOpenCounter)) TutorialManager::ContinueLive();
}

bh::Routine GymShopManager::checkCustomer() {
    for (;;) {
        if (QueueSize() == 0) {
            co_await bh::WaitForSeconds(kPollSeconds);
            continue;
        }
        if (ShopHours()) {
            NewCustomer();
            co_return;
        }
        // After hours the front customer is sent out of the venue: it leaves the queue, the others move up,
        // and the next one is looked at a frame later.
        Customer* front = CustomerQueue.front().get();
        CustomerQueue.erase(CustomerQueue.begin());
        front->CustomerDone(kSentAwayRemoval);
        CloseUpQueue();
        co_await bh::NextFrame();
    }
}

void GymShopManager::NewCustomer() {
    Customer* front = CustomerQueue.front().get();
    front->transform().rotation(bh::QuatIdentity());
    int kinds = 2;  // Water and PreWorkout
    if (LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl3License))
        kinds = 6;
    else if (LicenseManager::IsLicensePurchased(LicensesPrefs::ProductsLvl2License))
        kinds = 4;
    // The wish ignores the stock.
    product = static_cast<StoreItem>(bh::Random::Global().Range(1, kinds + 1));
    bh::Log::Info("Want Product:{}", Name(product));
    const ItemsData* data = Catalogue(product);
    if (popUpText) {
        // The catalogue name is the term: the bubble reads it in the player's language.
        popUpText->text = data ? data->Name : std::string(Name(product));
        popUpText->SetTerm(popUpText->text);
    }
    if (popupIcon) popupIcon->sprite = data ? data->icon : std::string();
    Show(PopUpMessage, true);
    wishFor_ = front;
}

void GymShopManager::SelectProduct(StoreItem i) {
    // Only a wish on show for the customer at the front can be answered, and only once.
    if (!open_ || !WishShown()) return;
    Customer* front = CustomerQueue.front().get();
    if (i != product) {
        // A wrong product angers the customer; the wish stays.
        front->CustomerAngry();
        SfxManager::PlayEffect(&SfxManager::error);
        Vibrate();
        return;
    }
    // The first rack that still holds the product gives the unit; with none left it cannot be sold.
    RackItem* rack = nullptr;
    for (RackItem* r : Racks)
        if (r && r->item == i && r->itemCount > 0) {
            rack = r;
            break;
        }
    if (!rack) {
        OpenProductsStore();
        return;
    }
    const ItemsData* data = Catalogue(i);
    const float price = data ? data->MarketPrice : 0.f;
    if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
    SfxManager::PlayEffect(&SfxManager::typing);
    if (GymManager* gm = GymManager::instance) gm->Cash(gm->Cash() + price, CashFlow::Product, Name(i));
    if (bh::AnalyticsService* a = bh::Services::Analytics())
        a->SendEvent("ProductSold:" + FormatShortest(price), {});
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::SellProduct);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::ProductSold, 1);
    ++sold_;
    ClearCustomer();
    rack->RemoveItem();
    updateProduct();
}

void GymShopManager::CloseUpQueue() {
    for (std::size_t k = 0; k < CustomerQueue.size(); ++k) {
        Customer* c = CustomerQueue[k].get();
        if (!c) continue;
        if (CustomerQueuePos) c->transform().rotation(CustomerQueuePos->rotation());
        bh::Tweens::Move(c->transform(), SlotPosition(k), kCloseUpSeconds);
    }
}

void GymShopManager::ClearCustomer() {
    PruneQueue();
    if (!CustomerQueue.empty()) {
        Customer* served = CustomerQueue.front().get();
        CustomerQueue.erase(CustomerQueue.begin());
        served->MoveToMachine();
    }
    CloseUpQueue();
    DropWish();
    // The next customer is looked at only with the counter view up; closed, the bubble stays hidden.
    if (open_) StartPolling();
}

void GymShopManager::DiscardCustomer() {
    if (QueueSize() == 0) return;
    SfxManager::PlayEffect(&SfxManager::error);
    Vibrate();
    ClearCustomer();
}

void GymShopManager::OpenProductsStore() {
    CloseRegister();
    SfxManager::PlayEffect(&SfxManager::error);
    Vibrate();
    if (TabletHandler* tablet = TabletHandler::Instance) {
        tablet->OpenTablet();
        tablet->ShowScreen(ProductOrderingScreen);
    }
}

void GymShopManager::ClearQueue() {
    CustomerQueue.clear();
    DropWish();
    if (open_) StartPolling();
}

void GymShopManager::CloseRegister() {
    UIManager* ui = UIManager::instance;
    if (ui) {
        Show(ui->FPController, true);
        if (ui->joystick) Show(&ui->joystick->gameObject(), true);
        ui->ChangeCanvasCamera(ui->FpsCam);
        Show(ui->LeaveShopCounter, false);
        Show(ui->DiscardCustomer, false);
    }
    Show(CounterCamera, false);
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
    // Back in the hall the view ray decides its buttons afresh, also for the counter still in view.
    if (CameraRaycast* ray = CameraRaycast::instance) ray->lastHighlightedObject.reset();
}

void GymShopManager::Update() {
    Show(WaitingScreen, QueueSize() == 0);
    // A wish whose customer is no longer at the front (gone, or the queue emptied) is taken down; with the
    // counter view up the next customer is looked at.
    if (wishFor_ || (PopUpMessage && PopUpMessage->activeSelf())) {
        if (!WishShown()) {
            DropWish();
            if (open_) StartPolling();
        }
    }
}

}  // namespace brass
