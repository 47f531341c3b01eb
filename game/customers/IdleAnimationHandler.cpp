/*
 * Counts down a random pause while the figure stands, then sets a variant on the animator, holds
 * it for its duration and draws the next pause.
 */
#include "game/customers/IdleAnimationHandler.h"

#include "game/customers/CrowdRandom.h"
#include "platform/scene/Time.h"

namespace brass {

void IdleAnimationHandler::ResetIdleTimer() { idleTimer = CrowdRandom().Range(minIdleTime, maxIdleTime); }

void IdleAnimationHandler::Start() {
    if (!animator) animator = GetComponent<bh::Animator>();
    ResetIdleTimer();
}

void IdleAnimationHandler::Update() {
    if (!animator) return;
    // Walking or playing: no idle variant.
    if (animator->GetFloat("Blend") != 0.f) {
        // The pause timer is not touched here, so a pause interrupted by walking goes on from
        // where it stopped.
        if (isIdleVariantPlaying || animator->GetFloat("idle") != 0.f) animator->SetFloat("idle", 0.f);
        isIdleVariantPlaying = false;
        return;
    }
    const float dt = bh::Time::deltaTime();
    idleTimer -= dt;
    if (!isIdleVariantPlaying && idleTimer <= 0.f) {
        const int pick = CrowdRandom().Range(0, static_cast<int>(kVariants.size()));
        animator->SetFloat("idle", kVariants[static_cast<std::size_t>(pick)]);
        isIdleVariantPlaying = true;
        variantTimer = variantDuration;
    }
    if (isIdleVariantPlaying) {
        // The frame that starts a variant already counts: with a duration of 8 and a frame of 0.02
        // s, 7.98 s are left after it.
        variantTimer -= dt;
        if (variantTimer <= 0.f) {
            animator->SetFloat("idle", 0.f);
            isIdleVariantPlaying = false;
            ResetIdleTimer();
        }
    }
}

}  // namespace brass
