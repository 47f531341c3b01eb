#include "game/customers/Customer.h"

#include "game/core/Pending.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Engine.h"

namespace brass {

void Customer::CustomerDone(float wait) {
    leaving = true;
    if (GymManager::instance) GymManager::instance->RemoveCustomer(*this);
    bh::Destroy(gameObject(), wait);
}

void Customer::Update() {
    GymManager* gm = GymManager::instance;
    if (gm && gm->GymTimeEnded && !calledOnce) DayEndHandling();
}

void Customer::DayEndHandling() {
    StopAllRoutines();
    CustomerDone(kLeaveDestroySeconds);
    pending::StopWorkers();
    GymManager* gm = GymManager::instance;
    gm->isGymReallyOpen = false;
    pending::ClearCounterQueues();
    calledOnce = true;
    gm->StartedcalledOnce = false;
    transform().SetParent(nullptr, true);
}

}  // namespace brass
