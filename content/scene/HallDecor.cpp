#include "content/scene/HallDecor.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/scene/Builders.h"

namespace brass::content {

namespace {

using bh::Vec3;
using nlohmann::json;

// A picture lies on the face of a thin box that looks into the room: its +Z face, turned by the yaw.
constexpr float kPictureDepth = 0.03f;

void Picture(bh::Scene& s, bh::Transform& hall, const std::string& name, const json& at, bh::Vec2 size,
             float depth, const std::shared_ptr<bh::Material>& mat) {
    bh::GameObject& o = Solid(s, name, &hall, V3(At(at, "position")), {size.x, size.y, depth}, mat);
    o.transform().localEulerAngles({0.f, Num(at, "yaw", 0.f), 0.f});
    o.GetComponent<bh::MeshRenderer>()->castShadows = false;
}

std::shared_ptr<bh::Material> Textured(const std::string& name, bh::Color c, const std::string& texture) {
    auto m = Paint(name, c);
    m->SetTexture("_MainTex", texture);
    return m;
}

}  // namespace

void BuildHallDecor(bh::Scene& s, bh::Transform& hall) {
    const json data = LoadJson("decor.json");
    // The window's glass takes the sky's colour in the renderer; through the wall, so both sides show it.
    const auto glass = Textured("Window", bh::Color::White(), "surface/window");
    const bh::Vec2 windowSize = V2(At(data, "windowSize"), {1.6f, 1.3f});
    int i = 0;
    for (const json& w : At(data, "windows"))
        Picture(s, hall, "Window" + std::to_string(i++), w, windowSize, 0.26f, glass);
    const bh::Vec2 posterSize = V2(At(data, "posterSize"), {0.9f, 1.25f});
    i = 0;
    for (const json& p : At(data, "posters")) {
        const std::string texture = Str(p, "texture", "poster/0");
        Picture(s, hall, "Poster" + std::to_string(i++), p, posterSize, kPictureDepth,
                Textured("Poster " + texture, bh::Color::White(), texture));
    }
    const auto logo = Textured("Logo", bh::Color::White(), "logo/venue");
    const bh::Vec2 logoSize = V2(At(data, "logoSize"), {2.6f, 0.65f});
    i = 0;
    for (const json& l : At(data, "logos"))
        Picture(s, hall, "Logo" + std::to_string(i++), l, logoSize, kPictureDepth, logo);
}

}  // namespace brass::content
