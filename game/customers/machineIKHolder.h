#pragma once
// The places on a station where a player's hands and feet go (the handles, the buttons, the pedals). It only
// holds them: a customer who plays on the station takes them as its own limb targets (IKMovement).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace brass {

class machineIKHolder : public bh::Component {
public:
    bh::Transform* root = nullptr;  // the station's own transform
    bh::Transform* rightHandTarget = nullptr;
    bh::Transform* leftHandTarget = nullptr;
    bh::Transform* rightFootTarget = nullptr;
    bh::Transform* leftFootTarget = nullptr;
};

}  // namespace brass
