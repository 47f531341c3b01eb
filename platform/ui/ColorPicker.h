#pragma once
// A colour chooser (paint and neon colours). Setting the colour notifies the listeners when it changes. The
// picker keeps its own hue, saturation and value (each in [0, 1]), so dragging saturation or value to 0 and
// back does not lose the hue; alpha is kept by SetHSV.
#include <cstddef>
#include <functional>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class ColorPicker : public Component {
public:
    bool interactable = true;

    Color color() const { return color_; }
    void color(Color c);
    void SetColorWithoutNotify(Color c);

    /// Sets the colour from hue, saturation and value in [0, 1] (hue wraps), notifying on change.
    void SetHSV(float h, float s, float v);
    void GetHSV(float& h, float& s, float& v) const {
        h = h_;
        s = s_;
        v = v_;
    }

    ListenerId AddListener(std::function<void(Color)> listener) {
        return onColorChanged_.Add(std::move(listener));
    }
    void RemoveListener(ListenerId id) { onColorChanged_.Remove(id); }
    void RemoveAllListeners() { onColorChanged_.Clear(); }
    std::size_t ListenerCount() const { return onColorChanged_.Count(); }

private:
    void Apply(Color c, bool notify);
    ListenerList<Color> onColorChanged_;
    Color color_ = Color::White();
    float h_ = 0.f, s_ = 0.f, v_ = 1.f;
};

}  // namespace bh
