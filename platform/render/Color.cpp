/*
 * Converts colours between float channels, HTML hex text and hue/saturation/value, and blends
 * them. Text is read by TryParseHtml, which FromHtml wraps with a logged fallback to white, while
 * ToHtml writes through 8-bit rounding. FromHSV and ToHSV share one layout of the hue circle: six
 * sectors starting at red.
 */
#include "platform/render/Color.h"

#include <cmath>

#include "platform/base/Log.h"

namespace bh {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps before scaling, so the result stays in 0..255 and gives two hex digits; 0.5 becomes
// 127.5, rounds to 128 and prints as 80.
int ToByte(float channel) {
    const float c = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
    return static_cast<int>(std::lround(c * 255.f));
}

float Clamp01f(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace

bool Color::TryParseHtml(std::string_view html, Color& out) {
    if (html.size() != 7 && html.size() != 9) return false;
    if (html[0] != '#') return false;
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    // Three pairs or four; with three, the alpha channel keeps its initial 1.
    const std::size_t count = (html.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(html[1 + 2 * i]);
        const int lo = HexDigit(html[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color Color::FromHtml(std::string_view html) {
    Color c;
    if (!TryParseHtml(html, c)) {
        Log::Warning("'{}' is not an HTML colour (#RRGGBB or #RRGGBBAA); using white", html);
        return White();
    }
    return c;
}

std::string Color::ToHtml() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "#";
    const int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    // Tests the rounded byte, so an alpha of 0.999 (254.7, rounded to 255) also takes the short
    // form.
    const int n = bytes[3] == 255 ? 3 : 4;
    for (int i = 0; i < n; ++i) {
        s.push_back(kDigits[bytes[i] / 16]);
        s.push_back(kDigits[bytes[i] % 16]);
    }
    return s;
}

Color Color::FromHSV(float h, float s, float v, float alpha) {
    h = h - std::floor(h);
    s = Clamp01f(s);
    v = Clamp01f(v);
    const float sector = h * 6.f;
    // A tiny negative hue can round up to exactly 1 in the wrap above, making sector 6; the modulo
    // brings it back to red.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.f - s);
    const float q = v * (1.f - s * f);
    const float t = v * (1.f - s * (1.f - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

void Color::ToHSV(float& h, float& s, float& v) const {
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
    const float d = mx - mn;
    v = mx;
    s = mx > 0.f ? d / mx : 0.f;
    // Equal channels have no hue, and returning here avoids dividing by zero below.
    if (d <= 0.f) {
        h = 0.f;
        return;
    }
    float sector;
    if (mx == r)
        sector = (g - b) / d;
    else if (mx == g)
        sector = 2.f + (b - r) / d;
    else
        sector = 4.f + (r - g) / d;
    h = sector / 6.f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps to
    // 0.917.
    if (h < 0.f) h += 1.f;
}

Color Lerp(Color a, Color b, float t) {
    t = Clamp01f(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace bh
