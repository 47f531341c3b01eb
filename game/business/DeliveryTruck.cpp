/*
 * Drives one truck along the world's z axis, with position and a count of packages as its state. A
 * delivery raises the count and moves the truck to its stop; pickups lower it, and the last one
 * sends the truck off and back to waiting.
 */
#include "game/business/DeliveryTruck.h"

#include "game/business/Package.h"
#include "game/core/Show.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace brass {

void DeliveryTruck::Start() {
    bh::Vec3 p = transform().position();
    p.z = kWaitingZ;
    transform().position(p);
}

void DeliveryTruck::BringPackage(StoreItem item, int quantity) {
    ++carringCount;
    if (package.build) {
        bh::GameObject& copy = gameObject().scene().Instantiate(package, transform().position(),
                                                                bh::QuatIdentity(), packageParent);
        avaiable = false;
        // The copy gets its item and quantity before it is activated.
        if (Package* p = copy.GetComponent<Package>()) p->MakePackage(item, quantity);
        copy.SetActive(true);
    } else {
        avaiable = false;
    }
    bh::Ref<DeliveryTruck> self(this);
    bh::Tweens::MoveZ(transform(), kArrivedZ, kDriveSeconds).OnComplete([self] {
        if (!self || !GymManager::instance || !GymManager::instance->IsTutorial || self->once) return;
        self->once = true;
        Show(self->particles, true);
    });
}

void DeliveryTruck::PickedUpPackage() {
    --carringCount;
    // With two packages brought, the first pickup leaves 1 and the truck stays; the second leaves
    // 0.
    if (carringCount > 0) return;
    bh::Ref<DeliveryTruck> self(this);
    bh::Tweens::MoveZ(transform(), kLeftZ, kDriveSeconds).OnComplete([self] {
        if (!self) return;
        bh::Vec3 p = self->transform().position();
        // Jumping from 70 back to -70 lets the next delivery approach from the same side.
        p.z = kWaitingZ;
        self->transform().position(p);
        self->avaiable = true;
    });
}

}  // namespace brass
