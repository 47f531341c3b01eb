#pragma once
// Small pieces the scene builders share: safe readers of the data files and coloured primitives.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace brass::content {

// Readers that never throw: a missing or mistyped value gives the fallback.
const nlohmann::json& At(const nlohmann::json& j, const char* key);
std::string Str(const nlohmann::json& j, const char* key, std::string fallback = {});
bh::Vec3 V3(const nlohmann::json& j, bh::Vec3 fallback = bh::Vec3(0.f));
bh::Vec2 V2(const nlohmann::json& j, bh::Vec2 fallback);
bh::Color Html(const nlohmann::json& j, bh::Color fallback = bh::Color::White());
bool Flag(const nlohmann::json& j, const char* key, bool fallback);
template <class T>
T Num(const nlohmann::json& j, const char* key, T fallback) {
    return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<T>() : fallback;
}

/// A gradient from [[time, "#RRGGBB"], ...].
bh::Gradient GradientOf(const nlohmann::json& keys);

std::shared_ptr<bh::Material> Paint(std::string name, bh::Color c);
/// A coloured primitive scaled to `size`, under `parent` (null: a root).
bh::GameObject& Solid(bh::Scene& s, std::string name, bh::Transform* parent, bh::Vec3 localPos, bh::Vec3 size,
                      std::shared_ptr<bh::Material> mat,
                      bh::MeshRenderer::Mesh mesh = bh::MeshRenderer::Mesh::Cube);

/// The layer that the interaction ray sees.
int InteractableLayer();
/// The layer of the stand-ins of stations not bought yet: they block walking, the interaction ray passes
/// them.
int StandInLayer();

}  // namespace brass::content
