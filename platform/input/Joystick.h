#pragma once
// The on-screen movement stick as a model: the app (or a test) drags it, the first-person controller reads
// it. The value is the drag clamped to [-1, 1] on each axis and then to a length of at most 1.
// The first drag with a non-zero vector ever made on the stick calls `onFirstDrag` once (the tutorial
// listens for it); ResetFirstDrag arms it again. A hidden or disabled stick ignores drags and reads 0.
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class Joystick : public Component {
public:
    std::function<void()> onFirstDrag;

    Vec2 value() const { return value_; }
    void Drag(Vec2 v);
    /// The stick springs back: value 0.
    void Release() { value_ = Vec2(0.f); }
    bool firstDragReported() const { return firstDragReported_; }
    void ResetFirstDrag() { firstDragReported_ = false; }

    void OnDisable() override { Release(); }

private:
    Vec2 value_{0.f};
    bool firstDragReported_ = false;
};

}  // namespace bh
