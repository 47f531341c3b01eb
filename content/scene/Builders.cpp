/*
 * Turns loosely typed JSON into engine values and makes coloured primitives. The keyed readers go
 * through At, whose null result fails their type checks, so absent and mistyped values both end in
 * the caller's fallback. The vector readers share one length and type check.
 */
#include "content/scene/Builders.h"

namespace brass::content {

using nlohmann::json;

// The result refers into j or to the static null, so j must outlive it. Null is not an object, so
// nested calls are fine.
const json& At(const json& j, const char* key) {
    static const json missing;
    return j.is_object() && j.contains(key) ? j[key] : missing;
}

std::string Str(const json& j, const char* key, std::string fallback) {
    const json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

namespace {
// The length must match exactly: [1, 2, 3, 4] read as a Vec3 gives the whole fallback, not its
// first three numbers.
bool AllNumbers(const json& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& x : j)
        if (!x.is_number()) return false;
    return true;
}
}  // namespace

bh::Vec3 V3(const json& j, bh::Vec3 fallback) {
    if (!AllNumbers(j, 3)) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

bh::Vec2 V2(const json& j, bh::Vec2 fallback) {
    if (!AllNumbers(j, 2)) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

bh::Color Html(const json& j, bh::Color fallback) {
    bh::Color c;
    return j.is_string() && bh::Color::TryParseHtml(j.get<std::string>(), c) ? c : fallback;
}

bool Flag(const json& j, const char* key, bool fallback) {
    const json& v = At(j, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

// Malformed pairs are skipped, but a numeric time with an unreadable colour stays as a white key.
bh::Gradient GradientOf(const json& keys) {
    std::vector<std::pair<float, bh::Color>> out;
    if (keys.is_array())
        for (const auto& k : keys)
            if (k.is_array() && k.size() == 2 && k[0].is_number())
                out.emplace_back(k[0].get<float>(), Html(k[1]));
    return bh::Gradient::FromKeys(std::move(out));
}

std::shared_ptr<bh::Material> Paint(std::string name, bh::Color c) {
    auto m = std::make_shared<bh::Material>(std::move(name));
    m->color = c;
    return m;
}

// The size becomes the local scale, so children parented to the result are scaled too.
bh::GameObject& Solid(bh::Scene& s, std::string name, bh::Transform* parent, bh::Vec3 localPos, bh::Vec3 size,
                      std::shared_ptr<bh::Material> mat, bh::MeshRenderer::Mesh mesh) {
    bh::GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().localPosition(localPos);
    o.transform().localScale(size);
    auto& r = o.AddComponent<bh::MeshRenderer>();
    r.mesh = mesh;
    r.SetMaterial(std::move(mat));
    return o;
}

int InteractableLayer() { return 8; }
int StandInLayer() { return 9; }

}  // namespace brass::content
