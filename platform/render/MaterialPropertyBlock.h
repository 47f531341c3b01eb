#pragma once
// Per-renderer overrides of material colours, floats and textures, so one shared material can tint many
// objects differently.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/Color.h"

namespace bh {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, Color c);
    /// White when the block has no such colour.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void SetFloat(std::string_view property, float v);
    /// 0 when the block has no such float.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

    void SetTexture(std::string_view property, std::string textureId);
    /// Empty when the block has no such texture.
    std::string GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;

    void Clear() {
        colors_.clear();
        floats_.clear();
        textures_.clear();
    }
    bool IsEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace bh
