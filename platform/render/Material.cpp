/*
 * Stores a material's named values in one map per kind and its keywords in a set, with the
 * property calls passed on to the property_map templates. Setting a name again overwrites its
 * value, and the same name can exist independently as a colour, a float and a texture.
 */
#include "platform/render/Material.h"

#include "platform/render/PropertyMap.h"

namespace bh {

void Material::SetColor(std::string_view property, Color c) { property_map::Set(colors_, property, c); }
// Reading a missing name adds no entry; HasColor tells a stored white from the fallback.
Color Material::GetColor(std::string_view property) const {
    return property_map::Get(colors_, property, Color::White());
}
bool Material::HasColor(std::string_view property) const { return property_map::Has(colors_, property); }

void Material::SetFloat(std::string_view property, float v) { property_map::Set(floats_, property, v); }
float Material::GetFloat(std::string_view property) const {
    return property_map::Get(floats_, property, 0.f);
}
bool Material::HasFloat(std::string_view property) const { return property_map::Has(floats_, property); }

void Material::SetTexture(std::string_view property, std::string textureId) {
    property_map::Set(textures_, property, std::move(textureId));
}
std::string Material::GetTexture(std::string_view property) const {
    return property_map::Get(textures_, property, std::string{});
}
bool Material::HasTexture(std::string_view property) const { return property_map::Has(textures_, property); }

// Looks up by view first, so a string is built only for a new keyword.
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
