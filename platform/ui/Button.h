#pragma once
// A tappable button. See Listeners.h for how listeners run and CanvasGroup.h for what can lock it.
#include <cstddef>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class Button : public Component {
public:
    bool interactable = true;
    using ListenerId = bh::ListenerId;

    ListenerId AddListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
    void RemoveListener(ListenerId id) { onClick_.Remove(id); }
    void RemoveAllListeners() { onClick_.Clear(); }
    std::size_t ListenerCount() const { return onClick_.Count(); }

    /// Taps the button: nothing happens when it is not interactable, the component is disabled, its object is
    /// not active in the hierarchy or a CanvasGroup over it is not interactable; otherwise every listener
    /// runs in the order added. Returns whether it ran.
    bool Click();
    /// Whether a tap would run now.
    bool IsInteractable() const;

private:
    ListenerList<> onClick_;
};

}  // namespace bh
