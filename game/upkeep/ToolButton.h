#pragma once
// The tools' action buttons: press and hold to work, let go to stop.
#include <functional>

#include "game/core/Pending.h"
#include "game/progression/TutorialManager.h"
#include "game/venue/GymManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PressButton.h"

namespace brass {

/// Replaces every listener of the hold button on `button` with `down` on press and `up` on release.
inline void BindHold(bh::GameObject* button, std::function<void()> down, std::function<void()> up) {
    auto* hold = button ? button->GetComponent<bh::PressButton>() : nullptr;
    if (!hold) return;
    hold->RemoveAllListeners();
    hold->AddDownListener(std::move(down));
    hold->AddUpListener(std::move(up));
}

/// The tutorial runs and waits at `step`.
inline bool TutorialAt(int step) {
    return GymManager::instance && GymManager::instance->IsTutorial && TutorialManager::CurrentStep() == step;
}

/// Per-frame work is measured in steps of 1/60 s of game time, so it takes as long at any frame rate.
inline constexpr float kTicksPerSecond = 60.f;

}  // namespace brass
