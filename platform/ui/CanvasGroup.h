#pragma once
// Fades and locks a whole UI subtree. Every enabled CanvasGroup on a widget's object and up its parents
// applies (up to and including one that ignores its parent groups): the alphas multiply, and any one of them
// that is not interactable stops the widgets below from reacting to taps, presses, drags and typing. Code
// that sets a widget's value directly is not affected.
#include "platform/scene/Component.h"

namespace bh {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Whether the groups over `object` let its widgets react.
    static bool AllowsInteraction(const GameObject& object);
    /// The product of the groups' alphas over `object`.
    static float EffectiveAlpha(const GameObject& object);
    /// Whether the groups over `object` let it catch pointer hits.
    static bool BlocksRaycasts(const GameObject& object);
};

/// Whether a widget reacts to the player: its own `interactable`, the component enabled, its object active in
/// the hierarchy and not being destroyed, and every CanvasGroup over it interactable.
bool CanInteract(const Component& widget, bool interactable);

}  // namespace bh
