/*
 * Casts a ray from the centre of the view each frame and turns what it meets into HUD buttons or a
 * tool change. Update handles the open tablet, the miss and the unchanged target first, and passes
 * only a new target to Decide. Decide tests the target's tag or name against what the player holds
 * and the tutorial step, then binds an action that runs later, when the button is tapped.
 */
#include "game/player/CameraRaycast.h"

#include <functional>

#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/RackItem.h"
#include "game/player/PlayerManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/ToolHandler.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"

namespace brass {
namespace {
// Tutorial steps that let the counter and the door answer, by tutorial variant.
constexpr int kCounterStep = 16;
constexpr int kCounterStepOldVariant = 14;
constexpr int kDoorStep = 5;
constexpr int kDoorStepOldVariant = 3;

/// Replaces every listener of the button with `action` and shows it.
void Bind(bh::GameObject* button, std::function<void()> action) {
    // Old listeners must go first, because the HUD buttons are shared between targets. If they
    // piled up, looking at the door twice would make one tap toggle the shop twice and leave it as
    // it was.
    if (!button) return;
    if (auto* b = button->GetComponent<bh::Button>()) {
        b->RemoveAllListeners();
        b->AddListener(std::move(action));
    }
    button->SetActive(true);
}
bool Tutorial() { return GymManager::instance && GymManager::instance->IsTutorial; }
void SelectTool(ToolsType tool) {
    if (ToolHandler::Instance) ToolHandler::Instance->SelectTool(tool);
}
bool Holding() { return PlayerManager::instance && PlayerManager::instance->HoldingSomthing; }
bool CarriesPackage() { return PlayerManager::instance && PlayerManager::instance->package; }
// Without a player manager the answer is Hands, which also keeps the miss branch of Update from
// selecting a tool.
ToolsType EquipedTool() {
    return PlayerManager::instance ? PlayerManager::instance->EquipedTool : ToolsType::Hands;
}
}  // namespace

void CameraRaycast::Awake() { instance = this; }

void CameraRaycast::OnDestroy() {
    // A newer instance may have registered itself since; it must not be cleared by the old one's
    // end.
    if (instance == this) instance = nullptr;
}

void CameraRaycast::Start() {
    if (!mainCamera) mainCamera = bh::Camera::main();
    if (UIManager::instance) Show(UIManager::instance->interactButton, false);
}

void CameraRaycast::HideButtons() {
    if (UIManager* ui = UIManager::instance) {
        Show(ui->interactButton, false);
        Show(ui->PickupButton, false);
        Show(ui->PlaceButton, false);
        Show(ui->GarbageButton, false);
    }
}

void CameraRaycast::Update() {
    if (!mainCamera) return;
    // Nothing is looked at under the tablet: what lies behind it would put the tool it has just put away
    // back in hand. Once it is closed, what the view meets is decided afresh.
    if (const TabletHandler* tablet = TabletHandler::Instance;
        tablet && (tablet->IsOpen() || tablet->IsSliding())) {
        HideButtons();
        // Forgetting the target makes the same object count as new after the tablet closes, so its
        // hidden buttons are bound and shown again.
        lastHighlightedObject.reset();
        return;
    }
    const bh::Camera::Ray ray = mainCamera->ViewportPointToRay({0.5f, 0.5f});
    bh::RaycastHit hit;
    if (!bh::Physics::Raycast(ray, rayDistance, interactableLayer, hit) || !hit.gameObject()) {
        HideButtons();
        // A carried package leaves the equipped tool alone; with none, looking at nothing puts the
        // hands back, and the check on Hands avoids selecting them again every frame.
        if (!CarriesPackage() && EquipedTool() != ToolsType::Hands) SelectTool(ToolsType::Hands);
        lastHighlightedObject.reset();
        return;
    }
    bh::GameObject& target = *hit.gameObject();
    // The same target keeps its buttons.
    if (lastHighlightedObject.get() == &target) return;
    // From here on the target is decided once, so what Decide reads, such as the held item or the
    // tutorial step, counts as it was when the aim arrived.
    lastHighlightedObject = bh::Ref<bh::GameObject>(target);
    // A target that offers nothing must not leave the last target's buttons bound to what is no longer seen.
    if (!Decide(target)) HideButtons();
}

// The checks run from top to bottom and the first one that returns settles the target. A counter
// without its manager component does not return but falls through to the later checks. False makes
// Update hide the buttons.
bool CameraRaycast::Decide(bh::GameObject& target) {
    UIManager* ui = UIManager::instance;
    if (!ui) return false;
    const bool holding = Holding();
    const bool package = CarriesPackage();
    const bool newVariant = BBInitializer::NewTutorialAB != 0;
    // The actions capture this reference and test it when tapped, since the target may be gone by
    // then.
    bh::Ref<bh::GameObject> ref(target);

    if (target.CompareTag("CashCounter") && !holding &&
        !(TutorialManager::instance && TutorialManager::instance->BlockCounter)) {
        // In the tutorial the counter answers from its step onwards: in the new variant step 15 is
        // refused and 16 passes, in the old one 13 is refused and 14 passes.
        if (Tutorial() &&
            TutorialManager::CurrentStep() < (newVariant ? kCounterStep : kCounterStepOldVariant))
            return false;
        if (auto* counter = target.GetComponent<CashCounterManager>()) {
            bh::Ref<CashCounterManager> c(counter);
            Bind(ui->interactButton, [c] {
                if (c) c->StartRegister();
            });
            return true;
        }
    }
    if (target.CompareTag("ShopCounter") && !holding) {
        // The desk is what the licence shows; its manager may sit on an object of its own that is always
        // active.
        GymShopManager* store = target.GetComponent<GymShopManager>();
        if (!store) store = GymShopManager::Instance;
        if (store) {
            bh::Ref<GymShopManager> c(store);
            Bind(ui->interactButton, [c] {
                if (c) c->StartRegister();
            });
            return true;
        }
    }
    if (target.CompareTag("Package") && !holding) {
        Bind(ui->PickupButton, [ref] {
            if (ref && PlayerManager::instance) PlayerManager::instance->PickUpPackage(*ref);
        });
        return true;
    }
    // A rack matters only with something in hand, and one not yet purchased ends the decision
    // without a button.
    if (target.CompareTag("Rack") && holding) {
        RackItem* found = target.GetComponent<RackItem>();
        if (!found || !found->Purchased) return false;
        bh::Ref<RackItem> rack(found);
        Bind(ui->PlaceButton, [rack] {
            if (rack && PlayerManager::instance) PlayerManager::instance->PlaceItemInRack(*rack);
        });
        return true;
    }
    if (target.name == "GymForSale") {
        Bind(ui->interactButton, [] { TutorialManager::ContinueLive(); });
        return true;
    }
    if (target.CompareTag("GarbageItem") && !holding) {
        Bind(ui->GarbageButton, [ref] {
            if (ref && PlayerManager::instance) PlayerManager::instance->PickGarbage(*ref);
        });
        return true;
    }
    // Both conditions are needed: the player holds something while the equipped tool is still
    // Hands.
    if (target.CompareTag("Garbage") && holding && EquipedTool() == ToolsType::Hands) {
        Bind(ui->GarbageButton, [] {
            if (PlayerManager::instance) PlayerManager::instance->DisposeGarbage();
        });
        return true;
    }
    if ((target.CompareTag("Broom") || target.CompareTag("Spray") || target.CompareTag("Wrench")) &&
        !holding) {
        Bind(ui->interactButton, [] { TutorialManager::ContinueLive(); });
        return true;
    }
    // Each return uses the comma operator: SelectTool runs first, then false is the result.
    if (!holding && !package) {
        // Looking at mess or a station puts the matching tool in hand; no button.
        if (target.CompareTag("smell")) return SelectTool(ToolsType::Spray), false;
        if (target.CompareTag("machine")) return SelectTool(ToolsType::Wrench), false;
        if (target.CompareTag("dirt")) return SelectTool(ToolsType::Broom), false;
    }
    if (target.CompareTag("door") && !holding) {
        if (Tutorial()) {
            // Unlike the counter, the door answers at exactly one tutorial step: in the new
            // variant 5 passes, while 4 and 6 are both refused.
            if (TutorialManager::CurrentStep() != (newVariant ? kDoorStep : kDoorStepOldVariant))
                return false;
            Bind(ui->interactButton, [] { TutorialManager::ContinueLive(); });
            return true;
        }
        Bind(ui->interactButton, [] {
            // The open state is read at the tap, not at binding, so repeated taps with the aim
            // resting on the door each ask for the opposite of the current state.
            if (GymManager* gm = GymManager::instance) gm->ShopStatus(!gm->isShopOpen);
        });
        return true;
    }
    return false;
}

}  // namespace brass
