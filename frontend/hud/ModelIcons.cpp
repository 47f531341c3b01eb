#include "frontend/hud/ModelIcons.h"

#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/scene/CardPictures.h"
#include "content/scene/ModelKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass::desktop {
namespace {

using bh::Vec2;
using bh::Vec3;

// The view: turned a little to show one side, tipped to show the top.
constexpr float kYaw = 0.55f;
constexpr float kPitch = -0.38f;
// The share of the square left free around the picture.
constexpr float kMargin = 0.06f;
// A triangle smaller than this share of the square is never seen on a card; leaving it out keeps the HUD's
// vertex count small.
constexpr float kSmallestArea = 2e-5f;

Vec3 Turned(Vec3 p) {
    const float cy = std::cos(kYaw), sy = std::sin(kYaw);
    const Vec3 q{cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
    const float cp = std::cos(kPitch), sp = std::sin(kPitch);
    return {q.x, cp * q.y - sp * q.z, sp * q.y + cp * q.z};
}

struct Projected {
    ModelIconTriangle tri;
    float depth;
};

}  // namespace

ModelIcon BuildModelIcon(const brass::content::KitModel& model, Vec3 size, bh::Color paint, Vec3 turn) {
    const brass::content::KitMesh& mesh = model.solid;
    // The thing's own turn first (about X, then Y, then Z), then the view's.
    const bh::Mat4 one(1.f);
    const glm::mat3 stood = glm::mat3(glm::rotate(one, turn.z, Vec3(0.f, 0.f, 1.f)) *
                                      glm::rotate(one, turn.y, Vec3(0.f, 1.f, 0.f)) *
                                      glm::rotate(one, turn.x, Vec3(1.f, 0.f, 0.f)));
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));
    std::vector<Projected> out;
    Vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const brass::content::KitVertex* v[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t at = mesh.indices[i + static_cast<std::size_t>(k)];
            if (at >= mesh.vertices.size())
                valid = false;
            else
                v[k] = &mesh.vertices[at];
        }
        if (!valid) continue;
        // Seen by a viewer in front (-Z) looking along +Z: screen x runs along -X, y down along -Y.
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = Turned(stood * (Vec3(v[k]->px, v[k]->py, v[k]->pz) * size));
        const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        // Counter-clockwise outside: a face turned away has its normal along +Z, and is hidden.
        if (!(n.z < 0.f)) continue;
        Vec3 normal(0.f);
        bh::Color c{0.f, 0.f, 0.f, 1.f};
        float glow = 0.f;
        for (int k = 0; k < 3; ++k) {
            normal += stood * (Vec3(v[k]->nx, v[k]->ny, v[k]->nz) / size);
            const float t = v[k]->paint;
            c.r += (v[k]->r * (1.f - t) + v[k]->r * paint.r * t) / 3.f;
            c.g += (v[k]->g * (1.f - t) + v[k]->g * paint.g * t) / 3.f;
            c.b += (v[k]->b * (1.f - t) + v[k]->b * paint.b * t) / 3.f;
            glow += v[k]->glow / 3.f;
        }
        const float len = glm::length(normal);
        const float lit = len > 0.f ? std::max(0.f, glm::dot(normal / len, light)) : 0.5f;
        const float shade = (0.42f + 0.68f * lit) * (1.f - glow) + glow;
        c = {std::min(c.r * shade, 1.f), std::min(c.g * shade, 1.f), std::min(c.b * shade, 1.f), 1.f};
        Projected pr{{Vec2(-p[0].x, -p[0].y), Vec2(-p[1].x, -p[1].y), Vec2(-p[2].x, -p[2].y), c},
                     (p[0].z + p[1].z + p[2].z) / 3.f};
        for (const Vec2 q : {pr.tri.a, pr.tri.b, pr.tri.c}) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        out.push_back(pr);
    }
    ModelIcon icon;
    const Vec2 extent = hi - lo;
    const float widest = std::max(extent.x, extent.y);
    if (out.empty() || !(widest > 0.f)) return icon;
    // Into the square, centred, the same scale both ways.
    const float scale = (1.f - 2.f * kMargin) / widest;
    const Vec2 offset = Vec2(0.5f) - (lo + extent * 0.5f) * scale;
    // Farthest first, so nearer faces paint over them; equal depths keep the model's own order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Projected& a, const Projected& b) { return a.depth > b.depth; });
    icon.triangles.reserve(out.size());
    for (Projected& pr : out) {
        ModelIconTriangle t = pr.tri;
        t.a = t.a * scale + offset;
        t.b = t.b * scale + offset;
        t.c = t.c * scale + offset;
        const Vec2 e1 = t.b - t.a, e2 = t.c - t.a;
        if (std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f < kSmallestArea) continue;
        icon.triangles.push_back(t);
    }
    return icon;
}

namespace {

// A card that names another's picture (a licence's, the station it opens) is drawn as that one; the chain is
// followed this far.
constexpr int kMostNamed = 4;

// The picture a card's content names for it, built from the kit.
bool NamedPicture(const bh::Scene& scene, std::string_view sprite, int depth, ModelIcon& out);

}  // namespace

const ModelIcon* ModelIconFor(const bh::Scene& scene, std::string_view sprite) {
    struct Kept {
        bool found = false;
        ModelIcon icon;
    };
    // Kept per scene: a new hall's objects may differ.
    static const bh::Scene* keptFor = nullptr;
    static std::map<std::string, Kept, std::less<>> kept;
    if (keptFor != &scene) {
        kept.clear();
        keptFor = &scene;
    }
    if (sprite.empty()) return nullptr;
    if (auto it = kept.find(sprite); it != kept.end()) return it->second.found ? &it->second.icon : nullptr;
    Kept& entry = kept[std::string(sprite)];
    const bh::GameObject* owner = scene.FindAny(sprite);
    const bh::GameObject* shape = nullptr;
    if (owner)
        for (const bh::Transform* child : owner->transform().children())
            if (child->gameObject().name == "Model") shape = &child->gameObject();
    const auto* renderer = shape ? shape->GetComponent<bh::MeshRenderer>() : nullptr;
    if (!renderer || renderer->model.empty()) {
        entry.found = NamedPicture(scene, sprite, 0, entry.icon);
        return entry.found ? &entry.icon : nullptr;
    }
    const bh::Mat4 m = renderer->transform().localToWorldMatrix();
    const Vec3 size{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    const brass::content::KitModel* model = brass::content::FindKitModel(renderer->model, size);
    if (!model) return nullptr;
    const auto material = renderer->material();
    entry.icon = BuildModelIcon(*model, size, material ? material->color : bh::Color::White());
    entry.found = !entry.icon.triangles.empty();
    return entry.found ? &entry.icon : nullptr;
}

namespace {

bool NamedPicture(const bh::Scene& scene, std::string_view sprite, int depth, ModelIcon& out) {
    const brass::content::KitPicture* picture = brass::content::CardPictureFor(scene, sprite);
    if (!picture || depth >= kMostNamed) return false;
    if (!picture->sameAs.empty()) {
        if (const ModelIcon* other = ModelIconFor(scene, picture->sameAs)) {
            out = *other;
            return true;
        }
        return NamedPicture(scene, picture->sameAs, depth + 1, out);
    }
    const brass::content::KitModel* model = brass::content::FindKitModel(picture->model, picture->size);
    if (!model) return false;
    out = BuildModelIcon(*model, picture->size, picture->paint, picture->turn);
    return !out.triangles.empty();
}

}  // namespace

void DrawModelIcon(ImDrawList& list, const ModelIcon& icon, Vec2 min, Vec2 max, bh::Color tint, float alpha) {
    const Vec2 size = max - min;
    const float side = std::min(size.x, size.y);
    if (side <= 0.f || tint.a * alpha <= 0.f) return;
    const Vec2 origin = min + (size - Vec2(side)) * 0.5f;
    const auto at = [&](Vec2 p) {
        const Vec2 q = origin + p * side;
        return ImVec2(q.x, q.y);
    };
    // Plain fills: the fringes of smoothed edges would show as seams between a model's faces.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (const ModelIconTriangle& t : icon.triangles) {
        const ImU32 colour = ImGui::ColorConvertFloat4ToU32(
            ImVec4(std::clamp(t.colour.r * tint.r, 0.f, 1.f), std::clamp(t.colour.g * tint.g, 0.f, 1.f),
                   std::clamp(t.colour.b * tint.b, 0.f, 1.f), std::clamp(tint.a * alpha, 0.f, 1.f)));
        list.AddTriangleFilled(at(t.a), at(t.b), at(t.c), colour);
    }
    list.Flags = flags;
}

}  // namespace brass::desktop
