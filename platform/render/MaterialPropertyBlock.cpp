/*
 * Keeps override values in three maps separate from any material's, using the same property_map
 * templates and fallbacks as Material. Getters return the fallback for an unset name and do not
 * consult a material, so a caller layering a block over one must ask the Has methods first.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/PropertyMap.h"

namespace bh {

void MaterialPropertyBlock::SetColor(std::string_view property, Color c) {
    property_map::Set(colors_, property, c);
}
Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    return property_map::Get(colors_, property, Color::White());
}
bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return property_map::Has(colors_, property);
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float v) {
    property_map::Set(floats_, property, v);
}
// A stored 0 and a missing float read alike here; only HasFloat separates them.
float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    return property_map::Get(floats_, property, 0.f);
}
bool MaterialPropertyBlock::HasFloat(std::string_view property) const {
    return property_map::Has(floats_, property);
}

// Storing an empty id still creates an entry, so HasTexture is then true and the block is not
// empty.
void MaterialPropertyBlock::SetTexture(std::string_view property, std::string textureId) {
    property_map::Set(textures_, property, std::move(textureId));
}
std::string MaterialPropertyBlock::GetTexture(std::string_view property) const {
    return property_map::Get(textures_, property, std::string{});
}
bool MaterialPropertyBlock::HasTexture(std::string_view property) const {
    return property_map::Has(textures_, property);
}

}  // namespace bh
