/*
 * Switches report to their group when they turn on, and the group turns the others off through the
 * same setter. The group stores no member list; membership lives in each toggle's `group`.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace bh {

void Toggle::isOn(bool on) {
    if (on == isOn_) return;
    // Set before the group is told, so listeners of the other toggles already see this one on.
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = group.get()) g->NotifyToggleOn(*this);
    onValueChanged_.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    group = g;
    if (g && isOn_) g->NotifyToggleOn(*this);
}

bool Toggle::IsInteractable() const { return CanInteract(*this, interactable); }

void Toggle::Click() {
    if (!IsInteractable()) return;
    if (isOn_) {
        const ToggleGroup* g = group.get();
        // Only taps obey `allowSwitchOff`; isOn(false) from code still works.
        if (g && !g->allowSwitchOff) return;
    }
    isOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    // Searches the whole scene on each call, including hidden toggles.
    for (Toggle* t : gameObject().scene().FindObjectsOfType<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->isOn(false);
}

void ToggleGroup::NotifyToggleOn(const Toggle& keep) {
    for (Toggle* t : Toggles())
        if (t != &keep) t->isOn(false);
}

}  // namespace bh
