#pragma once
// The player acts by looking: every frame one thin sphere cast from the centre of the view decides which
// action buttons of the HUD are shown and what a tap on them does. Some targets equip a tool at once, without
// a tap.
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class CameraRaycast : public bh::Component {
public:
    float rayDistance = 2.f;                        // [m] reach
    float castRadius = 0.05f;                       // [m] the aim's thickness: a thin sphere is cast, not a
                                                    // ray, so a small thing can be aimed at with a thumb
    bh::Camera* mainCamera = nullptr;               // empty: the main camera at start
    bh::LayerMask interactableLayer;                // the only layers the ray can hit
    bh::Ref<bh::GameObject> lastHighlightedObject;  // the target the buttons were last decided for

    static inline CameraRaycast* instance = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The aim rests on something that can be acted on: it offers a button or took a tool in hand.
    bool Aimed() const { return aimed_ && lastHighlightedObject; }

private:
    /// Decides the buttons for a new target; false when it offers no button.
    bool Decide(bh::GameObject& target);
    void HideButtons();

    bool aimed_ = false;        // the last target decided offered something
    bool toolOffered_ = false;  // the target being decided took a tool in hand
};

}  // namespace brass
