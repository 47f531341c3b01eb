#pragma once
// Idle variations of a standing figure: after a pause of a few seconds it plays one of three idle variants
// for a while, then returns to the default idle; the moment it walks or plays, the variant is cut off.
// Drives the animator's float "idle" (0 the default idle, else a variant) and reads its "Blend".
#include <array>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class IdleAnimationHandler : public bh::Component {
public:
    static constexpr std::array<float, 3> kVariants{0.3f, 0.6f, 0.9f};  // the "idle" values of the variants

    bh::Animator* animator = nullptr;  // taken from the figure when it starts, when not set
    float minIdleTime = 5.f;           // [game seconds] shortest pause between variants
    float maxIdleTime = 10.f;          // [game seconds] longest pause
    float variantDuration = 8.f;       // [game seconds] a variant plays this long
    float idleTimer = 0.f;             // [game seconds] left of the pause
    float variantTimer = 0.f;          // [game seconds] left of the variant
    bool isIdleVariantPlaying = false;

    /// Draws a new pause.
    void ResetIdleTimer();

    void Start() override;
    void Update() override;
};

}  // namespace brass
