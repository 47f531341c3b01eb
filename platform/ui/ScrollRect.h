#pragma once
// A scrolling view over `content`. The scroll position is normalized per axis: x 0 is the left edge, y 1 the
// top (the start of a list). Only enabled axes move, and the position stays in [0, 1]; listeners hear each
// change. Placing the content from the position is the renderer's layout pass.
#include <cstddef>
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class RectTransform;

class ScrollRect : public Component {
public:
    bool horizontal = false, vertical = true;
    Vec2 normalizedPosition{0, 1};
    RectTransform* content = nullptr;

    /// Moves the position by `delta` (normalized units) on the enabled axes, clamped to [0, 1].
    void ScrollBy(Vec2 delta);
    /// Sets the position on the enabled axes, clamped to [0, 1].
    void SetNormalizedPosition(Vec2 p);

    ListenerId AddListener(std::function<void(Vec2)> listener) {
        return onValueChanged_.Add(std::move(listener));
    }
    void RemoveListener(ListenerId id) { onValueChanged_.Remove(id); }
    void RemoveAllListeners() { onValueChanged_.Clear(); }

private:
    ListenerList<Vec2> onValueChanged_;
};

}  // namespace bh
