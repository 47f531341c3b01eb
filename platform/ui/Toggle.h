#pragma once
// An on/off switch. Setting isOn notifies the listeners with the new value when it changes; a member of a
// ToggleGroup that turns on turns the others of the group off first (their listeners run before its own).
#include <cstddef>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/ToggleGroup.h"

namespace bh {

class Toggle : public Component {
public:
    bool interactable = true;
    /// Optional radio group; reads null once the group is destroyed. Assign a ToggleGroup* or use SetGroup.
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    /// Joins `g` (null: leaves the group). A toggle that is on turns the others of its new group off.
    void SetGroup(ToggleGroup* g);

    ListenerId AddListener(std::function<void(bool)> listener) {
        return onValueChanged_.Add(std::move(listener));
    }
    void RemoveListener(ListenerId id) { onValueChanged_.Remove(id); }
    void RemoveAllListeners() { onValueChanged_.Clear(); }
    std::size_t ListenerCount() const { return onValueChanged_.Count(); }

    /// Taps the toggle: flips it when it can react (see Button::Click); the one that is on in a group that
    /// does not allow switching off stays on.
    void Click();
    bool IsInteractable() const;

private:
    ListenerList<bool> onValueChanged_;
    bool isOn_ = false;
};

}  // namespace bh
