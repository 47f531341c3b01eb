#pragma once
// A value in [minValue, maxValue], rounded to whole numbers when asked. Setting the value clamps (and rounds)
// it and notifies the listeners when it changes; the value read back is always in the current range, even
// after the bounds were changed. Drag is the player's input and needs the slider to be interactable (see
// Button::Click).
#include <cstddef>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;

    float value() const { return Constrain(value_); }
    void value(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    /// Where the value sits in the range, in [0, 1]; 0 for an empty range.
    float normalizedValue() const;
    void normalizedValue(float t);

    /// The player moves the handle to `normalized` in [0, 1]. Returns whether the slider reacted.
    bool Drag(float normalized);
    bool IsInteractable() const;

    ListenerId AddListener(std::function<void(float)> listener) {
        return onValueChanged_.Add(std::move(listener));
    }
    void RemoveListener(ListenerId id) { onValueChanged_.Remove(id); }
    void RemoveAllListeners() { onValueChanged_.Clear(); }
    std::size_t ListenerCount() const { return onValueChanged_.Count(); }

private:
    float Constrain(float v) const;
    ListenerList<float> onValueChanged_;
    float value_ = 0.f;
};

}  // namespace bh
