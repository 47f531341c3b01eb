/*
 * Values pass through Constrain both when stored and when read, so bounds may change at any time,
 * or even be reversed, without a separate update.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/ui/CanvasGroup.h"

namespace bh {

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // The nearest whole number inside the range; a range without one keeps the clamped value.
        float w = std::round(v);
        // From 0.2 to 0.8, 0.3 rounds to 0, then goes to 1, then back to 0, which is outside, so
        // 0.3 stays.
        if (w < lo) w = std::ceil(lo);
        if (w > hi) w = std::floor(hi);
        if (w >= lo && w <= hi) v = w;
    }
    return v;
}

void Slider::value(float v) {
    // Compares with the value as read, not the stored one.
    const float before = value();
    value_ = Constrain(v);
    if (value_ != before) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0.f) return 0.f;
    return Clamp01((value() - minValue) / span);
}

void Slider::normalizedValue(float t) { value(Lerp(minValue, maxValue, Clamp01(t))); }

bool Slider::IsInteractable() const { return CanInteract(*this, interactable); }

bool Slider::Drag(float normalized) {
    if (!IsInteractable()) return false;
    normalizedValue(normalized);
    return true;
}

}  // namespace bh
