/*
 * Setting a Color derives hue, saturation and value from it, while SetHSV derives the Color from
 * them. Either way the new state is stored before listeners run.
 */
#include "platform/ui/ColorPicker.h"

#include <cmath>

#include "platform/base/Math.h"

namespace bh {

void ColorPicker::Apply(Color c, bool notify) {
    float h, s, v;
    c.ToHSV(h, s, v);
    // A grey has no hue and black no saturation: keep the picker's own.
    if (v > 0.f) {
        if (s > 0.f) h_ = h;
        s_ = s;
    }
    v_ = v;
    const bool changed = c != color_;
    color_ = c;
    if (changed && notify) onColorChanged_.Invoke(c);
}

void ColorPicker::color(Color c) { Apply(c, true); }
void ColorPicker::SetColorWithoutNotify(Color c) { Apply(c, false); }

void ColorPicker::SetHSV(float h, float s, float v) {
    // Dropping the whole part wraps the hue: 1.25 and -0.75 both give 0.25.
    h_ = h - std::floor(h);
    s_ = Clamp01(s);
    v_ = Clamp01(v);
    const Color c = Color::FromHSV(h_, s_, v_, color_.a);
    const bool changed = c != color_;
    color_ = c;
    if (changed) onColorChanged_.Invoke(c);
}

}  // namespace bh
