/*
 * Reads saved numbers through Prefs, putting the caller's default in place of an unusable one, and
 * adds floats without leaving the finite range.
 */
#include "platform/storage/StoredNumber.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/storage/Store.h"

namespace bh {

int StoredInt(std::string_view key, int def, int lo, int hi) {
    // A key written with another type reads as the default, which the caller keeps in range.
    int v = def;
    if (!Prefs::FindInt(key, def, v)) return def;
    if (v >= lo && v <= hi) return v;
    Log::Warning("the stored {} ({}) is outside {} to {}; it reads as {}", key, v, lo, hi, def);
    // Writing the default back keeps the next read from warning again: a flag stored as 2 becomes
    // 0.
    Prefs::SetInt(key, def);
    return def;
}

float StoredFloat(std::string_view key, float def, float lo, float hi) {
    float v = def;
    if (!Prefs::FindFloat(key, def, v)) return def;
    // NaN already fails both comparisons; the finite test matters when a bound is itself infinite.
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
    Log::Warning("the stored {} ({}) is not a number from {} to {}; it reads as {}", key, v, lo, hi, def);
    Prefs::SetFloat(key, def);
    return def;
}

float SaturatedAdd(float a, float b) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const double v = static_cast<double>(a) + static_cast<double>(b);
    // NaN, as from adding opposite infinities, would pass through the clamp below, since it
    // compares false with both limits.
    if (std::isnan(v)) return 0.f;
    return static_cast<float>(v < -kMax ? -kMax : (v > kMax ? kMax : v));
}

}  // namespace bh
