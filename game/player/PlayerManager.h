#pragma once
// What the player holds: one tool, or one thing carried: a product package (to stock racks) or a piece of
// garbage on its short flight into the player's garbage can. The hands are one state for all of them: a tool
// put away leaves them busy while something is carried.
//
// States: empty -> (PickUpPackage) carrying a package, the drop button shown -> (DropPackage, or its last
// unit placed) empty. Empty -> (PickGarbage) throwing, for the flight -> (DisposeGarbage on landing, or the
// garbage destroyed by someone else meanwhile) empty.
#include <functional>

#include "game/core/Enums.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace bh {
class FirstPersonController;
class Rigidbody;
}  // namespace bh

namespace brass {

class Package;
class RackItem;

class PlayerManager : public bh::Component {
public:
    static constexpr float kPickUpSeconds = 0.5f;   // [game seconds] a package settles into the hands
    static constexpr float kGarbageSeconds = 0.7f;  // [game seconds] garbage flies into the can
    static constexpr float kThrowSeconds = 0.7f;    // [game seconds] a package thrown to the trash point
    static constexpr float kThrowArcHeight = 1.f;   // [m] the throw's top above the straight line
    static constexpr int kPathResolution = 10;

    bh::GameObject* GarbageCan = nullptr;             // the player's can; shown when garbage is picked up
    bh::FirstPersonController* cameraLook = nullptr;  // the look controller (sensitivity set by the settings)
    bh::Transform* Garbagepoint = nullptr;            // the middle of picked garbage's flight
    bh::Ref<Package> package;                         // the package carried, or none
    bh::Transform* PickupPoint = nullptr;             // where a carried package sits
    bh::Ref<bh::GameObject> garbage_item;             // the piece of garbage being thrown away, or none
    ToolsType EquipedTool = ToolsType::Hands;
    bool HoldingSomthing = false;  // the hands are busy: a tool, a package or garbage in flight
    bh::Ref<bh::Rigidbody> pkgRb;  // the body of the last thing taken

    int GarbageThrown = 0;  // run-time: garbage thrown away since the scene started (for reports)

    static inline PlayerManager* instance = nullptr;

    /// A package is carried or a piece of garbage is in flight: what keeps the hands busy without a tool.
    bool Carrying() const { return package || garbage_item; }
    /// A tool taken in hand keeps the hands busy.
    void ToolTaken() { HoldingSomthing = true; }
    /// A tool put away frees the hands, unless something is carried.
    void ToolPutAway() { HoldingSomthing = Carrying(); }

    /// Takes `obj` (a package lying in the hall) into the hands. Nothing while something is carried.
    void PickUpPackage(bh::GameObject& obj);
    /// Lets the carried package fall where it is; a pick-up still settling stops first. Nothing when none is
    /// carried.
    void DropPackage();
    /// Puts one unit of the carried package on `rack`; the package's last unit turns it into loose garbage,
    /// dropped.
    void PlaceItemInRack(RackItem& rack);
    /// Throws `item` (loose garbage) into the player's can; it is booked when it lands. Nothing while
    /// something is carried.
    void PickGarbage(bh::GameObject& item);
    /// Books the garbage in flight as thrown away and frees the hands. With no garbage in flight (a package
    /// held at the bin) nothing changes; garbage destroyed meanwhile by someone else only frees the hands.
    void DisposeGarbage();
    /// Throws the carried package towards the venue's trash point.
    void DisposePackage();

    /// Flies `Items` from `Start_Pos` through Garbagepoint to `Target_Pos` (positions taken now) in `Time`,
    /// then runs `action`. `UpHight` has no effect.
    void Animate_Des(bh::Transform& Start_Pos, bh::Transform& Target_Pos, bh::GameObject& Items,
                     float UpHight, float Time, std::function<void()> action);
    /// Throws `item` to `targetPosition` in `duration`: up to a point above the middle, then down.
    void AnimateProjectile(bh::GameObject& item, bh::Vec3 targetPosition, float duration);

    void Awake() override { instance = this; }
    void Update() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    /// Hands free of what was carried; busy still while a tool is in hand.
    void FreeHands();

    bh::Tween settleMove_;  // the pick-up's settling into the hands
    bh::Tween settleTurn_;
    bool throwing_ = false;  // garbage is in flight
    bool carrying_ = false;  // a package was taken and not yet dropped
};

}  // namespace brass
