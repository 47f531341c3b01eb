#pragma once
// Radio behaviour for toggles: the toggles whose `group` is this one (in the group's scene) are members, and
// turning one on turns the others off. Unless `allowSwitchOff`, tapping the one that is on leaves it on.
#include <vector>

#include "platform/scene/Component.h"

namespace bh {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// The members, shown or hidden, in creation order.
    std::vector<Toggle*> Toggles() const;
    /// The members that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every member off, notifying each.
    void SetAllTogglesOff();
    /// Turns every member but `keep` off, notifying each (a member calls this when it turns on).
    void NotifyToggleOn(const Toggle& keep);
};

}  // namespace bh
