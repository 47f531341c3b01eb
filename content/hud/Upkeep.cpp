#include "content/hud/Upkeep.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

#include "content/data/ContentData.h"
#include "content/scene/Builders.h"
#include "content/scene/ToolMotion.h"
#include "content/sound/Sounds.h"
#include "game/player/CameraRaycast.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/SprayHandler.h"
#include "game/upkeep/ToolHandler.h"
#include "game/upkeep/WrenchHandler.h"
#include "game/upkeep/broomHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

bh::MeshRenderer::Mesh MeshOf(const std::string& name) {
    using M = bh::MeshRenderer::Mesh;
    if (name == "Sphere") return M::Sphere;
    if (name == "Capsule") return M::Capsule;
    if (name == "Cylinder") return M::Cylinder;
    return M::Cube;
}

void SetUpParticles(bh::ParticleSystem& p, const json& d, int maxParticles) {
    p.maxParticles = Num(d, "maxParticles", maxParticles);
    p.emissionRate = Num(d, "emissionRate", p.emissionRate);
    p.lifetime = Num(d, "lifetime", p.lifetime);
    p.playOnAwake = true;
}

/// A floor area: a flat box on the floor whose renderer gives its bounds; it is never drawn.
bh::GameObject* Area(bh::Scene& s, bh::Transform* parent, const json& d) {
    const Vec3 lo = V3(At(d, "min")), hi = V3(At(d, "max"));
    if (!(lo.x < hi.x && lo.z < hi.z)) {
        bh::Log::Error("spawn area \"{}\" has no floor between its corners; left out", Str(d, "name"));
        return nullptr;
    }
    constexpr float kThickness = 0.02f;
    bh::GameObject& a = Solid(s, Str(d, "name", "SpawnArea"), parent,
                              {(lo.x + hi.x) * 0.5f, lo.y + kThickness * 0.5f, (lo.z + hi.z) * 0.5f},
                              {hi.x - lo.x, kThickness, hi.z - lo.z}, Paint("SpawnArea", bh::Color::Clear()));
    a.GetComponent<bh::MeshRenderer>()->enabled(false);
    return &a;
}

bh::Prefab GarbageTemplate(const json& d) {
    const std::string name = Str(d, "name", "Garbage");
    const bh::MeshRenderer::Mesh mesh = MeshOf(Str(d, "mesh", "Cube"));
    const Vec3 size = V3(At(d, "size"), Vec3(0.15f));
    const Vec3 box = V3(At(d, "collider"), size);
    const float mass = Num(d, "mass", 0.1f);
    auto paint = Paint(name, Html(At(d, "color"), bh::Color::Gray()));
    // A piece drawn from the kit fills its collider's box exactly: what is seen is what the aim meets.
    const std::string model = Str(d, "model");
    return bh::Prefab{name, [=](bh::GameObject& root) {
                          root.tag = "GarbageItem";
                          root.layer = InteractableLayer();
                          // It rests on the floor: the body's box stands on the placement point.
                          auto& c = root.AddComponent<bh::BoxCollider>();
                          c.size = box;
                          c.center = {0.f, box.y * 0.5f, 0.f};
                          root.AddComponent<bh::Rigidbody>().mass = mass;
                          bh::GameObject& shape =
                              Solid(root.scene(), "Model", &root.transform(), {0.f, box.y * 0.5f, 0.f},
                                    model.empty() ? size : box, paint, mesh);
                          if (!model.empty()) shape.GetComponent<bh::MeshRenderer>()->model = model;
                      }};
}

bh::Prefab DirtTemplate(const json& d, Vec3 collider) {
    const std::string name = Str(d, "name", "Dirt");
    const std::string sprite = Str(d, "sprite", "dirt");
    const float size = Num(d, "size", 0.8f);
    const bh::Color colour = Html(At(d, "color"), bh::Color::Black());
    return bh::Prefab{name, [=](bh::GameObject& root) {
                          root.tag = "dirt";
                          root.layer = InteractableLayer();
                          auto& c = root.AddComponent<bh::BoxCollider>();
                          c.isTrigger = true;
                          c.size = collider;
                          c.center = {0.f, collider.y * 0.5f, 0.f};
                          // The stain lies on the floor (a sprite turned a quarter about X, its face up);
                          // its alpha is the dirt left.
                          bh::GameObject& stain = root.scene().CreateObject("Stain", &root.transform());
                          stain.transform().localPosition({0.f, 0.01f, 0.f});
                          stain.transform().localEulerAngles({90.f, 0.f, 0.f});
                          stain.transform().localScale({size, 1.f, size});
                          auto& r = stain.AddComponent<bh::SpriteRenderer>();
                          r.sprite = sprite;
                          r.color = colour;
                      }};
}

bh::Prefab SmellTemplate(const json& d) {
    const std::string name = Str(d, "name", "Smell");
    const float radius = Num(d, "radius", 0.6f);
    const json data = d;
    return bh::Prefab{name, [=](bh::GameObject& root) {
                          root.tag = "smell";
                          root.layer = InteractableLayer();
                          auto& c = root.AddComponent<bh::SphereCollider>();
                          c.isTrigger = true;
                          c.radius = radius;
                          // The cloud's particle maximum is the smell left.
                          bh::GameObject& cloud = root.scene().CreateObject("Cloud", &root.transform());
                          SetUpParticles(cloud.AddComponent<bh::ParticleSystem>(), data, 90);
                      }};
}

bh::Prefab EffectTemplate(const json& d) {
    const json data = d;
    return bh::Prefab{"TaskParticle", [=](bh::GameObject& root) {
                          SetUpParticles(root.AddComponent<bh::ParticleSystem>(), data, 24);
                      }};
}

/// How far past the view's reach a tool's volume goes, so a target the view just reaches lies inside it.
constexpr float kReachMargin = 0.1f;

/// What the view reaches: the aim's length and thickness and the eye's height over the floor.
struct Reach {
    float distance = 0.f;  ///< [m] 0: the volumes keep the sizes of the data
    float radius = 0.f;    ///< [m]
    float eyeHeight = 0.f;
};

Reach ReachOf(const bh::Transform& body, const bh::Transform& eye) {
    Reach r;
    if (const auto* ray = body.gameObject().GetComponent<CameraRaycast>()) {
        r.distance = ray->rayDistance;
        r.radius = ray->castRadius;
    }
    r.eyeHeight = eye.localPosition().y;
    return r;
}

/// A tool's trigger volume in front of the player, carrying the tool's component. Whatever the view shows
/// the tool for is within the view's reach straight ahead, so the volume reaches at least that far; with
/// `anyHeight` it also spans every height the view reaches, from the floor up.
template <class Tool>
Tool& Volume(bh::Scene& s, const char* name, bh::Transform& body, const json& d, const Reach& reach,
             bool anyHeight) {
    bh::GameObject& o = s.CreateObject(name, &body);
    auto& box = o.AddComponent<bh::BoxCollider>();
    box.isTrigger = true;
    Vec3 lo = V3(At(d, "center"), Vec3(0.f, 0.5f, 1.f)) - V3(At(d, "size"), Vec3(1.f)) * 0.5f;
    Vec3 hi = lo + V3(At(d, "size"), Vec3(1.f));
    if (reach.distance > 0.f) {
        const float far = reach.distance + reach.radius + kReachMargin;
        hi.z = std::max(hi.z, far);
        hi.x = std::max(hi.x, reach.radius + kReachMargin);
        lo.x = std::min(lo.x, -(reach.radius + kReachMargin));
        if (anyHeight) {
            lo.y = std::min(lo.y, 0.f);
            hi.y = std::max(hi.y, reach.eyeHeight + far);
        }
    }
    box.center = (lo + hi) * 0.5f;
    box.size = hi - lo;
    return o.AddComponent<Tool>();
}

/// A tool model held in view, hidden until the tool is used.
bh::GameObject& Held(bh::Scene& s, const char* name, bh::Transform& eye, const json& d) {
    bh::GameObject& o = s.CreateObject(name, &eye);
    o.transform().localPosition(V3(At(d, "position"), Vec3(0.3f, -0.3f, 0.6f)));
    o.SetActive(false);
    return o;
}

bh::GameObject& Part(bh::Scene& s, bh::GameObject& model, const char* name, Vec3 at, Vec3 size, bh::Color c,
                     bh::MeshRenderer::Mesh mesh) {
    bh::GameObject& part = Solid(s, name, &model.transform(), at, size, Paint(name, c), mesh);
    part.GetComponent<bh::MeshRenderer>()->castShadows = false;
    return part;
}

bh::GameObject& Effect(bh::Scene& s, const char* name, bh::Transform& parent, const json& d) {
    bh::GameObject& o = s.CreateObject(name, &parent);
    o.transform().localPosition(V3(At(d, "position")));
    SetUpParticles(o.AddComponent<bh::ParticleSystem>(), d, 10);
    o.SetActive(false);
    return o;
}

void BuildTools(bh::Scene& s, const json& tools, UIManager& ui, bh::Transform& body, bh::Transform& eye) {
    using M = bh::MeshRenderer::Mesh;
    const Reach reach = ReachOf(body, eye);
    const json& b = At(tools, "broom");
    // Dirt lies on the floor: the broom's volume keeps its height and reaches as far as the view.
    auto& broom = Volume<broomHandler>(s, "BroomVolume", body, At(b, "volume"), reach, false);
    broom.sweepPerTick = Num(b, "sweepPerTick", broom.sweepPerTick);
    bh::GameObject& broomModel = Held(s, "Broom", eye, At(b, "model"));
    {
        // Held in the right hand at the side of the view, the handle slanting down and ahead to the head on
        // the floor in front; the head sweeps side to side about the hand.
        const Vec3 head(-0.22f, 0.08f, 0.25f), hand(-0.02f, 0.4f, -0.3f);  // [m] from the held model
        const Vec3 up = glm::normalize(hand - head);
        const Vec3 side = glm::normalize(Vec3(1.f, 0.f, 0.f) - up * up.x);
        const float length = glm::length(hand - head) + 0.2f;
        bh::GameObject& broomPart =
            Part(s, broomModel, "Broom", head + up * (length * 0.5f), {0.3f, length, 0.1f},
                 Html(At(At(b, "model"), "color"), bh::Color::Gray()), M::Cube);
        broomPart.transform().localRotation(glm::quat_cast(glm::mat3(side, up, glm::cross(side, up))));
        broomPart.GetComponent<bh::MeshRenderer>()->model = "tool/broom";
        auto& sweep = broomModel.AddComponent<ToolMotion>();
        sweep.pivot = broomModel.transform().localPosition() + hand;
        sweep.axis = glm::cross(up, Vec3(1.f, 0.f, 0.f));
        sweep.degrees = 16.f;
        sweep.seconds = 0.7f;
    }
    broom.Broom = &broomModel;
    // The animators sit on objects of their own, with no model below them.
    broom.BroomAnim = &s.CreateObject("BroomAnim", &eye).AddComponent<bh::Animator>();
    broom.Particles = &Effect(s, "BroomDust", body, At(b, "dust"));

    const json& p = At(tools, "spray");
    // A smell floats anywhere the view can meet it.
    auto& spray = Volume<SprayHandler>(s, "SprayVolume", body, At(p, "volume"), reach, true);
    spray.sprayPerTick = Num(p, "sprayPerTick", spray.sprayPerTick);
    bh::GameObject& can = Held(s, "Spray", eye, At(p, "model"));
    Part(s, can, "Can", {0.f, 0.03f, 0.f}, {0.07f, 0.15f, 0.07f},
         Html(At(At(p, "model"), "color"), bh::Color::Gray()), M::Cylinder)
        .GetComponent<bh::MeshRenderer>()
        ->model = "tool/spray";
    // The can leans ahead and dips at each puff, about its foot.
    can.transform().localEulerAngles({10.f, -12.f, 0.f});
    auto& puff = can.AddComponent<ToolMotion>();
    puff.pivot = can.transform().localPosition() + Vec3(0.f, -0.045f, 0.f);
    puff.axis = {1.f, 0.f, 0.f};
    puff.degrees = 9.f;
    puff.seconds = 0.45f;
    puff.oneWay = true;
    puff.dip = {0.f, -0.012f, 0.01f};
    spray.Spray = &can;
    spray.Particles = &Effect(s, "SprayMist", eye, At(p, "mist"));
    auto& hiss = spray.gameObject().AddComponent<bh::AudioSource>();
    hiss.clip = SoundClip(kSpraySound);
    hiss.loop = true;
    spray.spraySound = &hiss;

    const json& w = At(tools, "wrench");
    // The wrench's button shows only for a broken station inside its volume, so its volume keeps its size.
    auto& wrench = Volume<WrenchHandler>(s, "WrenchVolume", body, At(w, "volume"), Reach{}, false);
    wrench.repairSeconds = Num(w, "repairSeconds", wrench.repairSeconds);
    bh::GameObject& spanner = Held(s, "Wrench", eye, At(w, "model"));
    const bh::Color steel = Html(At(At(w, "model"), "color"), bh::Color::Gray());
    Part(s, spanner, "Spanner", {0.f, 0.f, 0.02f}, {0.09f, 0.03f, 0.33f}, steel, M::Cube)
        .GetComponent<bh::MeshRenderer>()
        ->model = "tool/wrench";
    // Pointing in towards the middle of the view, its face tilted to the eye; it turns the bolt in its jaw.
    spanner.transform().localEulerAngles({-20.f, -28.f, 0.f});
    auto& turn = spanner.AddComponent<ToolMotion>();
    turn.pivot =
        spanner.transform().localPosition() + spanner.transform().localRotation() * Vec3(0.f, 0.f, 0.16f);
    turn.axis = spanner.transform().localRotation() * Vec3(0.f, 1.f, 0.f);
    turn.degrees = 35.f;
    turn.seconds = 0.8f;
    turn.oneWay = true;
    wrench.Wrench = &spanner;
    bh::GameObject& sparks = Effect(s, "WrenchAnim", body, At(w, "sparks"));
    wrench.WrenchAnim = &sparks.AddComponent<bh::Animator>();
    // The finished repair's effect has a place of its own: the sparks are hidden by then.
    bh::GameObject& effectAt = s.CreateObject("RepairParticlePos", &body);
    effectAt.transform().localPosition(sparks.transform().localPosition());
    wrench.ParticlePos = &effectAt.transform();
    if (bh::Transform* bar = ui.PlayerCanvas ? ui.PlayerCanvas->transform().Find("RepairFill") : nullptr)
        wrench.RepairFill = bar->gameObject().GetComponent<bh::Image>();
    auto& ratchet = wrench.gameObject().AddComponent<bh::AudioSource>();
    ratchet.clip = SoundClip(kRepairSound);
    ratchet.loop = true;
    wrench.sound = &ratchet;

    auto& handler = s.CreateObject("ToolHandler").AddComponent<ToolHandler>();
    handler.broomHandler_ = &broom;
    handler.sprayHandler = &spray;
    handler.wrenchHandler = &wrench;
    if (ui.PlayerCanvas)
        if (bh::Transform* panel = ui.PlayerCanvas->transform().Find("ToolsPanel")) {
            handler.ToolsPanel = &panel->gameObject();
            ToolHandler* h = &handler;
            for (int i = 0; i <= static_cast<int>(ToolsType::Wrench); ++i)
                if (bh::Transform* choice = panel->Find("ToolChoice" + std::to_string(i)))
                    if (auto* button = choice->gameObject().GetComponent<bh::Button>())
                        button->AddListener([h, i] { h->SelectTool(i); });
        }
    if (ui.ToolsButton)
        if (auto* button = ui.ToolsButton->GetComponent<bh::Button>()) {
            ToolHandler* h = &handler;
            button->AddListener([h] { h->OpenToolsPanel(); });
        }
}

}  // namespace

GarbageHandler& BuildUpkeep(bh::Scene& s, UIManager& ui, bh::Transform& body, bh::Transform& eye) {
    const json data = LoadJson("upkeep.json");
    bh::GameObject& root = s.CreateObject("GarbageHandler");
    auto& mess = root.AddComponent<GarbageHandler>();
    for (const auto& a : At(data, "areas"))
        if (bh::GameObject* area = Area(s, &root.transform(), a)) mess.areas.push_back(area);
    mess.ExpansionArea = Area(s, &root.transform(), At(data, "expansionArea"));
    for (const auto& g : At(data, "garbage")) mess.garbagePrefabs.push_back(GarbageTemplate(g));
    const Vec3 stain = V3(At(At(data, "dirtCollider"), "size"), Vec3(0.9f, 0.1f, 0.9f));
    for (const auto& d : At(data, "dirt")) mess.dirtPrefabs.push_back(DirtTemplate(d, stain));
    for (const auto& m : At(data, "smell")) mess.smellPrefabs.push_back(SmellTemplate(m));
    const json& effect = At(data, "taskParticle");
    mess.TaskParticle = EffectTemplate(effect);
    mess.TaskParticleSeconds = Num(effect, "seconds", mess.TaskParticleSeconds);
    if (mess.areas.empty() || mess.garbagePrefabs.empty() || mess.dirtPrefabs.empty() ||
        mess.smellPrefabs.empty())
        bh::Log::Error("the venue's mess lacks spawn areas or templates; some mess will not appear");
    BuildTools(s, At(data, "tools"), ui, body, eye);
    return mess;
}

}  // namespace brass::content
