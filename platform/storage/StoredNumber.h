#pragma once
// Numbers read back from the save, kept within what the reader can use. A save is outside input: a damaged
// or edited file may hold any 32-bit value or any float bit pattern under any key.
#include <cstdint>
#include <limits>
#include <string_view>

namespace bh {

/// The int stored under `key` when it lies in [lo, hi]; `def` when the key is missing. Any other value is
/// logged once, replaced in the store by `def` and read as `def`.
int StoredInt(std::string_view key, int def, int lo, int hi);
/// The same for a float: a value that is not finite, or lies outside [lo, hi], reads (and is stored) as
/// `def`.
float StoredFloat(std::string_view key, float def, float lo, float hi);
/// A stored yes/no: 0 or 1, anything else is damage.
inline bool StoredFlag(std::string_view key) { return StoredInt(key, 0, 0, 1) == 1; }

/// a + b worked out wide and saturated at the int range, for counters that must not wrap.
inline int SaturatedAdd(int a, std::int64_t b) {
    const std::int64_t v = static_cast<std::int64_t>(a) + b;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}
/// a + b saturated at the largest finite floats, for running totals that must stay numbers.
float SaturatedAdd(float a, float b);

}  // namespace bh
