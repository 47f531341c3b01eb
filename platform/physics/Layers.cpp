/*
 * Keeps the process-wide table of layer names and builds masks from indices or names. Define
 * writes a slot; the lookups and GetMask read it.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/base/Log.h"

namespace bh {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    // Built on first use, so static initialisers elsewhere can call Layers in any order.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    LayerMask m = Nothing();
    for (int l : layers)
        if (l >= 0 && l < Layers::kCount) m.value |= 1u << l;
    return m;
}

void Layers::Define(int index, std::string name) {
    if (index < 0 || index >= kCount) {
        Log::Error("Layers::Define: layer {} is outside 0..31", index);
        return;
    }
    Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // The lowest index wins when several layers share a name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return Names()[static_cast<std::size_t>(index)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m = LayerMask::Nothing();
    for (std::string_view n : names) {
        const int l = NameToLayer(n);
        if (l < 0)
            Log::Warning("Layers::GetMask: no layer is named {}", n);
        else
            m.value |= 1u << l;
    }
    return m;
}

}  // namespace bh
