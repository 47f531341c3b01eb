#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Math.h"

namespace bh {
namespace {
// Any float to a time on the ramp: NaN reads as the start, the infinities as the ends.
float SafeTime(float t) { return std::isnan(t) ? 0.f : Clamp01(t); }

template <class Key>
void Normalise(std::vector<Key>& keys, const char* kind) {
    if (keys.size() > Gradient::kMaxKeys) {
        Log::Warning("a gradient holds at most {} {} keys; {} dropped", Gradient::kMaxKeys, kind,
                     keys.size() - Gradient::kMaxKeys);
        keys.resize(Gradient::kMaxKeys);
    }
    for (Key& k : keys) k.time = SafeTime(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at t, through `get` (key -> value) and `mix` (a, b, fraction -> value).
template <class Key, class Get, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Get get, Mix mix) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The first key at or after t; t lies in (prev.time, next.time].
    const auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    if (next == keys.end()) return get(keys.back());  // a time no key compares with
    const auto prev = next - 1;
    if (mode == Gradient::Mode::Fixed || next->time == t) return get(*next);
    const float span = next->time - prev->time;
    return mix(get(*prev), get(*next), (t - prev->time) / span);
}
}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    Normalise(colorKeys, "colour");
    Normalise(alphaKeys, "alpha");
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = SafeTime(t);
    Color out = Color::White();
    if (!colorKeys_.empty()) {
        out = Sample(
            colorKeys_, t, mode, [](const ColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return Lerp(a, b, f); });
    }
    out.a = 1.f;
    if (!alphaKeys_.empty()) {
        out.a = Sample(
            alphaKeys_, t, mode, [](const AlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return a + (b - a) * f; });
    }
    return out;
}

Gradient Gradient::FromKeys(std::vector<std::pair<float, Color>> keys) {
    std::vector<ColorKey> c;
    std::vector<AlphaKey> a;
    c.reserve(keys.size());
    a.reserve(keys.size());
    for (const auto& [time, color] : keys) {
        c.push_back({color, time});
        a.push_back({color.a, time});
    }
    Gradient g;
    g.SetKeys(std::move(c), std::move(a));
    return g;
}

}  // namespace bh
