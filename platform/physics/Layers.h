#pragma once
// Layers group objects for queries: every GameObject has a layer in [0, 31] and a LayerMask picks which
// layers a ray or an overlap test sees. Layer names form one table for the whole process; layer 0 is
// "Default".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bh {

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFF;  ///< bit i: layer i

    static LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static LayerMask Nothing() { return LayerMask{0u}; }
    /// The mask of these layer indices; indices outside [0, 31] are left out.
    static LayerMask Of(std::initializer_list<int> layers);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }

    friend LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask{a.value | b.value}; }
    friend LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask{a.value & b.value}; }
    friend LayerMask operator~(LayerMask a) { return LayerMask{~a.value}; }
    friend bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

class Layers {
public:
    static constexpr int kCount = 32;

    /// Names layer `index` (an empty name clears it). An index outside [0, 31] is refused with a log line.
    static void Define(int index, std::string name);
    /// The index of the layer of that name, or -1 if no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of layer `index`; empty when it has none or the index is out of range.
    static std::string LayerToName(int index);
    /// The mask of the named layers; unknown names are left out (with a log line).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace bh
