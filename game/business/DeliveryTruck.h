#pragma once
// The delivery truck: waits out of sight down the road, drives up with a package and leaves once its packages
// have been picked up. The ordering flow does not use it; packs appear at the spawn point at once.
#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace brass {

class DeliveryTruck : public bh::Component {
public:
    static constexpr float kWaitingZ = -70.f;  // [m] world depth where it waits, out of sight
    static constexpr float kArrivedZ = 5.f;    // [m] where it stops with a package
    static constexpr float kLeftZ = 70.f;      // [m] where it drives off to
    static constexpr float kDriveSeconds = 5.f;

    bool avaiable = true;                    // waiting, free for a delivery
    bool once = false;                       // the tutorial's effect has been shown
    bh::Prefab package;                      // the package it brings
    bh::Transform* packageParent = nullptr;  // where its copies go
    int carringCount = 0;                    // its packages not yet picked up
    bh::GameObject* particles = nullptr;     // the effect that marks its arrival in the tutorial

    /// Makes a package of `quantity` units of `item` and drives up with it.
    void BringPackage(StoreItem item, int quantity);
    /// One of its packages has been picked up; with none left it drives off and comes back to wait.
    void PickedUpPackage();

    void Start() override;
};

}  // namespace brass
