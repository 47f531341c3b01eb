#pragma once
// A linear RGBA colour, each channel nominally in [0, 1], and the conversions content code needs: HTML hex
// text and hue/saturation/value.
#include <string>
#include <string_view>

namespace bh {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

    /// Reads "#RRGGBB" or "#RRGGBBAA" (hex digits of either case). False, with `out` untouched, for other
    /// text.
    static bool TryParseHtml(std::string_view html, Color& out);
    /// As TryParseHtml; bad text gives white and a warning in the log.
    static Color FromHtml(std::string_view html);
    /// "#RRGGBB" when the colour is opaque, else "#RRGGBBAA"; channels clamped to [0, 1], upper-case digits.
    std::string ToHtml() const;

    /// The colour of a hue, saturation and value, each in [0, 1] (hue wraps: 1 is red again).
    static Color FromHSV(float h, float s, float v, float alpha = 1.f);
    /// Hue, saturation and value in [0, 1]. A grey has hue 0; black has saturation 0.
    void ToHSV(float& h, float& s, float& v) const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

/// Channel-wise blend from a (t = 0) to b (t = 1); t is clamped to [0, 1].
Color Lerp(Color a, Color b, float t);

}  // namespace bh
