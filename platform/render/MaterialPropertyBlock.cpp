#include "platform/render/MaterialPropertyBlock.h"

namespace bh {

void MaterialPropertyBlock::SetColor(std::string_view property, Color c) {
    if (auto it = colors_.find(property); it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}
Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}
bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float v) {
    if (auto it = floats_.find(property); it != floats_.end())
        it->second = v;
    else
        floats_.emplace(std::string(property), v);
}
float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}
bool MaterialPropertyBlock::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

}  // namespace bh
