#pragma once
// The base of everything drawn with materials. `material()` is the shared first material, not a private copy:
// Clone() it before changing it for one object, or use a property block.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

namespace bh {

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The first material, or null.
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    /// Replaces the first material (adds it when there is none).
    void SetMaterial(std::shared_ptr<Material> m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials.front() = std::move(m);
    }

    /// Copies `block` as this renderer's overrides; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }

private:
    MaterialPropertyBlock block_;
};

}  // namespace bh
