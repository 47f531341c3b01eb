#include "platform/render/Material.h"

namespace bh {
namespace {
template <class Map, class V>
void Put(Map& m, std::string_view key, V value) {
    if (auto it = m.find(key); it != m.end())
        it->second = std::move(value);
    else
        m.emplace(std::string(key), std::move(value));
}
}  // namespace

void Material::SetColor(std::string_view property, Color c) {
    Put(colors_, property, c);
}
Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}
bool Material::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

void Material::SetFloat(std::string_view property, float v) {
    Put(floats_, property, v);
}
float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}
bool Material::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

void Material::SetTexture(std::string_view property, std::string textureId) {
    Put(textures_, property, std::move(textureId));
}
std::string Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}
bool Material::HasTexture(std::string_view property) const {
    return textures_.find(property) != textures_.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace bh
