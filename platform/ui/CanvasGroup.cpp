/*
 * Answers alpha, raycast and interaction queries through one shared walk up the parents, each
 * passing its own visitor; the widget check builds on the interaction query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace bh {
namespace {
// Calls `visit(group)` for each enabled group from `object` up, stopping after one that ignores its parents
// or when `visit` returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Takes effect only after this object's remaining groups are visited, so their order
            // on the object doesn't matter.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assigned value is also the visitor's result: the first locked group ends the walk, and
    // with no groups the answer stays true.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool CanInteract(const Component& widget, bool interactable) {
    if (!interactable || !widget.isActiveAndEnabled() || widget.destroying()) return false;
    const GameObject& o = widget.gameObject();
    // The parent walk comes last, so it runs only once the widget's own checks pass.
    return !o.destroying() && CanvasGroup::AllowsInteraction(o);
}

}  // namespace bh
