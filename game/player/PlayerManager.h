#pragma once
// What the player holds: one tool, or (once carrying arrives) a package or a piece of garbage on its way to
// the bin. The hands are one state for both: a tool put away leaves them busy while something is carried.
#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class PlayerManager : public bh::Component {
public:
    bh::Transform* PickupPoint = nullptr;  // where a carried package sits
    bh::Ref<bh::GameObject> package;       // the package carried, or none
    bh::Ref<bh::GameObject> garbage_item;  // the piece of garbage being thrown away, or none
    ToolsType EquipedTool = ToolsType::Hands;
    bool HoldingSomthing = false;  // the hands are busy: a tool, a package or garbage in flight

    static inline PlayerManager* instance = nullptr;

    /// A package is carried or a piece of garbage is in flight: what keeps the hands busy without a tool.
    bool Carrying() const { return package || garbage_item; }
    /// A tool taken in hand keeps the hands busy.
    void ToolTaken() { HoldingSomthing = true; }
    /// A tool put away frees the hands, unless something is carried.
    void ToolPutAway() { HoldingSomthing = Carrying(); }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace brass
