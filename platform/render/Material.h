#pragma once
// How a surface looks: a main colour plus named colours, floats, textures (by text id) and shader keywords.
// Held by std::shared_ptr and shared between renderers; Clone() for a copy that can change on its own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/Color.h"

namespace bh {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    Color color;         ///< the main colour; the named colours below are separate from it
    std::string shader;  ///< which shader the desktop renderer uses; empty for its default

    void SetColor(std::string_view property, Color c);
    /// White when the material has no such colour.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void SetFloat(std::string_view property, float v);
    /// 0 when the material has no such float.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

    void SetTexture(std::string_view property, std::string textureId);
    /// Empty when the material has no such texture.
    std::string GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    /// A copy with every property; changing either leaves the other alone.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace bh
