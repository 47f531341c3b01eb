#pragma once
// A UI picture by sprite id, tinted by `color`. A Filled image shows `fillAmount` of itself (progress bars,
// timers).
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {

class Image : public Component {
public:
    std::string sprite;  ///< picture id; empty draws a plain rectangle of `color`
    Color color;
    float fillAmount = 1.f;  ///< [0, 1]; use SetFill to keep it in range
    enum class Type { Simple, Filled } type = Type::Simple;
    bool raycastTarget = true;  ///< whether it catches taps

    void SetFill(float amount) { fillAmount = Clamp01(amount); }
};

}  // namespace bh
