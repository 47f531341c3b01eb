#include "game/player/PlayerManager.h"

#include <algorithm>

#include "game/business/Package.h"
#include "game/core/Show.h"
#include "game/counters/RackItem.h"
#include "game/player/CameraRaycast.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace brass {
namespace {
constexpr const char* kLooseGarbageTag = "GarbageItem";

void SwitchCollider(bh::GameObject& o, bool on) {
    if (auto* c = o.GetComponent<bh::Collider>()) c->enabled(on);
}
bh::GameObject* DropButton() { return UIManager::instance ? UIManager::instance->DropButton : nullptr; }
}  // namespace

void PlayerManager::FreeHands() { HoldingSomthing = Carrying() || EquipedTool != ToolsType::Hands; }

void PlayerManager::Update() {
    // Garbage destroyed in flight by someone else (a worker, the mess's own clean-up) is not booked here:
    // the hands are only freed.
    if (throwing_ && (!garbage_item || garbage_item->destroying())) {
        throwing_ = false;
        garbage_item.reset();
        if (UIManager* ui = UIManager::instance) Show(ui->GarbageButton, false);
        FreeHands();
    }
    // A carried package that is gone leaves nothing in the hands.
    if (carrying_ && !package) {
        carrying_ = false;
        Show(DropButton(), false);
        FreeHands();
    }
}

void PlayerManager::PickUpPackage(bh::GameObject& obj) {
    // One thing at a time.
    if (Carrying() || !PickupPoint) return;
    Package* p = obj.GetComponent<Package>();
    if (!p) return;
    SwitchCollider(obj, false);
    pkgRb = obj.GetComponent<bh::Rigidbody>();
    if (pkgRb) pkgRb->isKinematic = true;
    package = p;
    obj.transform().SetParent(PickupPoint, true);
    settleMove_ = bh::Tweens::LocalMove(obj.transform(), bh::Vec3(0.f), kPickUpSeconds);
    settleTurn_ = bh::Tweens::LocalRotate(obj.transform(), bh::Vec3(0.f), kPickUpSeconds);
    Show(DropButton(), true);
    carrying_ = true;
    HoldingSomthing = true;
}

void PlayerManager::DropPackage() {
    Package* p = package.get();
    if (!p) return;
    // A pick-up still settling stops where the package is now: it falls from there.
    settleMove_.Kill();
    settleTurn_.Kill();
    bh::GameObject& obj = p->gameObject();
    obj.transform().SetParent(nullptr, true);
    SwitchCollider(obj, true);
    package.reset();
    carrying_ = false;
    if (pkgRb) pkgRb->isKinematic = false;
    Show(DropButton(), false);
    FreeHands();
    // It lies where it was dropped from now on.
    Package::SaveAll(gameObject().scene());
}

void PlayerManager::PlaceItemInRack(RackItem& rack) {
    Package* p = package.get();
    if (!p || p->quantity <= 0) return;
    if (rack.PlaceItem(p->item))
        p->RemoveItem();
    else
        bh::Log::Info("Can't Place here");
    if (p->quantity != 0) return;
    // Emptied: the box is loose garbage now, to be picked up and thrown away. It is mess like any litter, on
    // the hygiene meter until it is thrown away, so throwing it takes off the meter only what it put on.
    p->gameObject().tag = kLooseGarbageTag;
    if (GarbageHandler* mess = GarbageHandler::Instance) mess->ListPiece(mess->garbages, p->gameObject());
    DropPackage();
    if (UIManager* ui = UIManager::instance) Show(ui->PlaceButton, false);
}

void PlayerManager::PickGarbage(bh::GameObject& item) {
    if (Carrying() || !GarbageCan) return;
    Show(GarbageCan, true);
    SwitchCollider(item, false);
    pkgRb = item.GetComponent<bh::Rigidbody>();
    if (pkgRb) pkgRb->isKinematic = true;
    garbage_item = item;
    throwing_ = true;
    if (TutorialManager* tutorial = TutorialManager::instance) tutorial->pickedTrash();
    HoldingSomthing = true;
    item.transform().SetParent(&GarbageCan->transform(), true);
    bh::Ref<PlayerManager> self(this);
    Animate_Des(item.transform(), GarbageCan->transform(), item, 0.f, kGarbageSeconds, [self] {
        if (self) self->DisposeGarbage();
    });
}

void PlayerManager::Animate_Des(bh::Transform& Start_Pos, bh::Transform& Target_Pos, bh::GameObject& Items,
                                float /*UpHight*/, float Time, std::function<void()> action) {
    const bh::Vec3 from = Start_Pos.position();
    const bh::Vec3 middle = Garbagepoint ? Garbagepoint->position() : (from + Target_Pos.position()) * 0.5f;
    bh::Tweens::Path(Items.transform(), {from, middle, Target_Pos.position()}, Time, kPathResolution)
        .SetEase(bh::Ease::OutQuad)
        .OnComplete(std::move(action));
}

void PlayerManager::DisposeGarbage() {
    // The bin's button with a package in the hands: there is no garbage to throw.
    if (!throwing_) return;
    bh::GameObject* item = garbage_item.get();
    throwing_ = false;
    garbage_item.reset();
    UIManager* ui = UIManager::instance;
    if (ui) {
        Show(ui->GarbageButton, false);
        Show(ui->DropButton, false);
    }
    // Destroyed by someone else on its way: they have booked it.
    if (!item || item->destroying()) {
        FreeHands();
        return;
    }
    if (GarbageHandler* mess = GarbageHandler::Instance) {
        auto& list = mess->garbages;
        list.erase(std::remove(list.begin(), list.end(), bh::Ref<bh::GameObject>(item)), list.end());
    }
    gameObject().scene().Destroy(*item);
    if (GarbageHandler* mess = GarbageHandler::Instance) mess->RemoveGarbage(&item->transform());
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->AddProgress(TaskType::PickGarbage);
    if (AchievementManager::instance)
        AchievementManager::instance->AddProgress(AchievementType::GarbagePicked, 1);
    ++GarbageThrown;
    FreeHands();
    if (TutorialManager* tutorial = TutorialManager::instance) tutorial->ItemTrashed();
    if (CameraRaycast::instance) CameraRaycast::instance->lastHighlightedObject.reset();
}

void PlayerManager::DisposePackage() {
    Package* p = package.get();
    if (p && GymManager::instance && GymManager::instance->TrashPos)
        AnimateProjectile(p->gameObject(), GymManager::instance->TrashPos->position(), kThrowSeconds);
    bh::Log::Info("Dispose Package");
    SfxManager::PlayEffect(&SfxManager::BoxThrow);
    if (UIManager* ui = UIManager::instance) {
        Show(ui->interactButton, false);
        Show(ui->DropButton, false);
    }
}

void PlayerManager::AnimateProjectile(bh::GameObject& item, bh::Vec3 targetPosition, float duration) {
    const bh::Vec3 from = item.transform().position();
    const bh::Vec3 top = (from + targetPosition) * 0.5f + bh::Vec3(0.f, kThrowArcHeight, 0.f);
    bh::Tweens::NewSequence()
        .Append(bh::Tweens::Move(item.transform(), top, duration * 0.5f).SetEase(bh::Ease::OutQuad))
        .Append(
            bh::Tweens::Move(item.transform(), targetPosition, duration * 0.5f).SetEase(bh::Ease::InQuad));
}

}  // namespace brass
