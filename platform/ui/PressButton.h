#pragma once
// A press-and-hold button for a held tool action: down listeners run on Press, up listeners on Release. Press
// needs the button to be interactable (as Button::Click); Release always ends a press. A press also ends,
// running the up listeners, when the object is hidden or the component disabled, and at the next frame after
// the button stopped being interactable.
#include <cstddef>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class PressButton : public Component {
public:
    bool interactable = true;

    ListenerId AddDownListener(std::function<void()> listener) { return onDown_.Add(std::move(listener)); }
    ListenerId AddUpListener(std::function<void()> listener) { return onUp_.Add(std::move(listener)); }
    void RemoveDownListener(ListenerId id) { onDown_.Remove(id); }
    void RemoveUpListener(ListenerId id) { onUp_.Remove(id); }
    void RemoveAllListeners() {
        onDown_.Clear();
        onUp_.Clear();
    }
    std::size_t DownListenerCount() const { return onDown_.Count(); }
    std::size_t UpListenerCount() const { return onUp_.Count(); }

    /// Starts a press; nothing when already pressed or not interactable.
    void Press();
    /// Ends a press; nothing without one.
    void Release();
    bool pressed() const { return pressed_; }
    bool IsInteractable() const;

    void Update() override;
    void OnDisable() override { Release(); }

private:
    ListenerList<> onDown_;
    ListenerList<> onUp_;
    bool pressed_ = false;
};

}  // namespace bh
