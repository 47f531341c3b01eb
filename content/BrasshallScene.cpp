/*
 * Builds the playable gym scene from brasshall.json and hands its parts to the components that run
 * it. BuildBrasshall loads the data once, creates the gym manager first, then the hall and the day
 * clock, which both store pointers in that manager, and last the player's camera and the HUD that
 * draws on it. The small readers at the top turn each missing or mistyped value into a fallback,
 * so incomplete data still gives a scene. Customers are only described here, as prefabs whose
 * build functions run later. RegisterScenes and CreateSettings connect the scene and the level
 * settings to the engine.
 */
#include "content/BrasshallScene.h"

#include <memory>
#include <string>

#include "content/ContentData.h"
#include "content/Hud.h"
#include "game/customers/Customer.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

/// Keeps the clock's colour gradients alive as long as the scene.
class LightingPresetHolder : public bh::Component {
public:
    bh::LightingPreset preset;
};

// Readers that never throw: a missing or mistyped value gives the fallback.
const json& At(const json& j, const char* key) {
    // Static because a reference to it is returned. It is null, not an object, so nested calls
    // such as At(At(data, "venue"), "player") fall through to it again when an outer key is
    // missing.
    static const json missing;
    return j.is_object() && j.contains(key) ? j[key] : missing;
}
std::string Str(const json& j, const char* key, std::string fallback = {}) {
    const json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}
// The size must match exactly: an array of four numbers is refused as a Vec3, not cut to three.
bool AllNumbers(const json& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& x : j)
        if (!x.is_number()) return false;
    return true;
}
Vec3 V3(const json& j, Vec3 fallback = Vec3(0.f)) {
    if (!AllNumbers(j, 3)) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
// There is no default fallback here: the clock passes the field's current value, so a missing key
// leaves the component's own setting unchanged.
bh::Vec2 V2(const json& j, bh::Vec2 fallback) {
    if (!AllNumbers(j, 2)) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
// A string that does not parse as a colour gives the fallback, just as a missing value does.
bh::Color Html(const json& j, bh::Color fallback = bh::Color::White()) {
    bh::Color c;
    return j.is_string() && bh::Color::TryParseHtml(j.get<std::string>(), c) ? c : fallback;
}
template <class T>
T Num(const json& j, const char* key, T fallback) {
    return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<T>() : fallback;
}
// Accepts only a JSON true or false; 1 or "true" gives the fallback.
bool Flag(const json& j, const char* key, bool fallback) {
    return j.is_object() && j.contains(key) && j[key].is_boolean() ? j[key].get<bool>() : fallback;
}
// Each key is a pair of position and colour string. A malformed pair is skipped, but a pair with a
// good position and an unreadable colour stays, in white. Anything other than an array yields a
// gradient made from no keys.
bh::Gradient GradientOf(const json& keys) {
    std::vector<std::pair<float, bh::Color>> out;
    if (keys.is_array())
        for (const auto& k : keys)
            if (k.is_array() && k.size() == 2 && k[0].is_number())
                out.emplace_back(k[0].get<float>(), Html(k[1]));
    return bh::Gradient::FromKeys(std::move(out));
}

// Each call makes a new material, so solids share a colour change only when they are given the
// same pointer.
std::shared_ptr<bh::Material> Paint(std::string name, bh::Color c) {
    auto m = std::make_shared<bh::Material>(std::move(name));
    m->color = c;
    return m;
}

// The size becomes the object's local scale, which children would inherit. Anything that needs
// unscaled children, such as a door hinge, must therefore be a plain object with the solid beneath
// it.
bh::GameObject& Solid(bh::Scene& s, std::string name, bh::Transform* parent, Vec3 localPos, Vec3 size,
                      std::shared_ptr<bh::Material> mat,
                      bh::MeshRenderer::Mesh mesh = bh::MeshRenderer::Mesh::Cube) {
    bh::GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().localPosition(localPos);
    o.transform().localScale(size);
    auto& r = o.AddComponent<bh::MeshRenderer>();
    r.mesh = mesh;
    r.SetMaterial(std::move(mat));
    return o;
}

// Position and yaw are set in world space on an object without a parent. A missing place gives the
// origin facing yaw 0, never a null transform.
bh::Transform& Marker(bh::Scene& s, const char* name, const json& place) {
    bh::GameObject& o = s.CreateObject(name);
    o.transform().position(V3(At(place, "position")));
    o.transform().eulerAngles({0.f, Num(place, "yaw", 0.f), 0.f});
    return o.transform();
}

/// A customer as a simple figure: legs, a shirted body, a head.
bh::Prefab CustomerTemplate(const json& c) {
    const std::string name = Str(c, "name", "Customer");
    const float height = Num(c, "height", 1.75f);
    auto shirt = Paint(name + "Shirt", Html(At(c, "shirt"), bh::Color::Red()));
    auto trousers = Paint(name + "Trousers", Html(At(c, "trousers"), bh::Color::Black()));
    auto skin = Paint(name + "Skin", Html(At(c, "skin"), bh::Color::White()));
    // The build function copies what it needs and does not touch the JSON, which is gone once
    // BuildBrasshall returns. The three materials are captured as shared pointers, so all figures
    // from one template use the same ones and recolouring one recolours the rest.
    return bh::Prefab{
        name, [=](bh::GameObject& root) {
            bh::Scene& s = root.scene();
            root.tag = "Customer";
            // The root stands at the feet. With a height of 1.75 the legs are 0.7875 tall and the
            // body 0.6125, ending at 1.4. The head's centre is 0.11 below the full height, half
            // its size, so its top is at 1.75.
            const float leg = height * 0.45f;
            const float body = height * 0.35f;
            Solid(s, "Legs", &root.transform(), {0.f, leg * 0.5f, 0.f}, {0.35f, leg, 0.25f}, trousers);
            Solid(s, "Body", &root.transform(), {0.f, leg + body * 0.5f, 0.f}, {0.45f, body, 0.28f}, shirt,
                  bh::MeshRenderer::Mesh::Capsule);
            Solid(s, "Head", &root.transform(), {0.f, height - 0.11f, 0.f}, {0.22f, 0.22f, 0.22f}, skin,
                  bh::MeshRenderer::Mesh::Sphere);
            root.AddComponent<Customer>();
        }};
}

void BuildHall(bh::Scene& s, const json& hall, GymManager& gm) {
    const Vec3 size = V3(At(hall, "size"), {24.f, 4.f, 20.f});
    const float t = Num(hall, "wallThickness", 0.2f);
    const float door = Num(hall, "doorWidth", 3.f);
    auto floorMat = Paint("Floor", Html(At(hall, "floorColor"), bh::Color::Gray()));
    auto wallMat = Paint("Wall", Html(At(hall, "wallColor"), bh::Color::White()));
    bh::GameObject& hallRoot = s.CreateObject("Hall");
    bh::Transform* h = &hallRoot.transform();
    // The centre lies half the thickness below zero, which puts the walking surface at y = 0.
    Solid(s, "Floor", h, {0.f, -0.05f, 0.f}, {size.x, 0.1f, size.z}, floorMat).tag = "Floor";
    // Walls are centred on the edge of the floor, so a thickness of 0.2 takes 0.1 from the inside
    // on each side.
    Solid(s, "WallNorth", h, {0.f, size.y * 0.5f, size.z * 0.5f}, {size.x, size.y, t}, wallMat).tag = "Wall";
    Solid(s, "WallEast", h, {size.x * 0.5f, size.y * 0.5f, 0.f}, {t, size.y, size.z}, wallMat).tag = "Wall";
    Solid(s, "WallWest", h, {-size.x * 0.5f, size.y * 0.5f, 0.f}, {t, size.y, size.z}, wallMat).tag = "Wall";
    // The south wall has the entrance in its middle.
    const float side = (size.x - door) * 0.5f;
    // With the default width of 24 and a door of 3, each side piece is 10.5 wide and centred 6.75
    // from the middle. It runs from 1.5 to 12, leaving exactly the doorway open. The door must be
    // narrower than the hall, or the side width turns zero or negative.
    const float south = -size.z * 0.5f;
    Solid(s, "WallSouthLeft", h, {-(door + side) * 0.5f, size.y * 0.5f, south}, {side, size.y, t}, wallMat)
        .tag = "Wall";
    Solid(s, "WallSouthRight", h, {(door + side) * 0.5f, size.y * 0.5f, south}, {side, size.y, t}, wallMat)
        .tag = "Wall";

    // Each door turns about its hinge at the edge of the entrance.
    auto doorMat = Paint("Door", bh::Color{0.55f, 0.38f, 0.2f, 1.f});
    // The hinge object carries no scale and its panel is shifted by half its own width. For a door
    // of 3 the hinge is at -1.5 and the panel spans -1.5 to 0, meeting the mirrored right panel in
    // the middle. Rotate the hinge, not the panel, to swing the door.
    bh::GameObject& left = s.CreateObject("DoorLeft", h);
    left.transform().localPosition({-door * 0.5f, 0.f, south});
    Solid(s, "Panel", &left.transform(), {door * 0.25f, 1.1f, 0.f}, {door * 0.5f, 2.2f, 0.08f}, doorMat);
    bh::GameObject& right = s.CreateObject("DoorRight", h);
    right.transform().localPosition({door * 0.5f, 0.f, south});
    Solid(s, "Panel", &right.transform(), {-door * 0.25f, 1.1f, 0.f}, {door * 0.5f, 2.2f, 0.08f}, doorMat);
    gm.DoorLeft = &left;
    gm.DoorRight = &right;
    // Both signs hang in the same spot, so only one should be active at a time; the hall starts
    // with the closed one showing.
    gm.OpenSign = &Solid(s, "OpenSign", h, {0.f, 2.7f, south - 0.15f}, {1.2f, 0.4f, 0.05f},
                         Paint("OpenSign", bh::Color{0.2f, 0.85f, 0.3f, 1.f}));
    gm.CloseSign = &Solid(s, "CloseSign", h, {0.f, 2.7f, south - 0.15f}, {1.2f, 0.4f, 0.05f},
                          Paint("CloseSign", bh::Color{0.9f, 0.2f, 0.2f, 1.f}));
    gm.OpenSign->SetActive(false);

    // The position and size of this wall, the expansion wall and the store counter have no
    // fallback but zero. A missing entry still creates the object, so the manager's pointer is
    // set, but it has zero size.
    const json& pool = At(hall, "poolWall");
    gm.PoolWall = &Solid(s, "PoolWall", h, V3(At(pool, "position")), V3(At(pool, "size")), wallMat);
    const json& exp = At(hall, "expansionWall");
    gm.GymWall = &Solid(s, "GymWall", h, V3(At(exp, "position")), V3(At(exp, "size")), wallMat);
    const json& shop = At(hall, "storeCounter");
    gm.ProteinShopThings = &Solid(s, "ProteinShopThings", h, V3(At(shop, "position")), V3(At(shop, "size")),
                                  Paint("StoreCounter", bh::Color{0.3f, 0.3f, 0.35f, 1.f}));
    gm.ProteinShopCanvas = &Solid(s, "ProteinShopCanvas", h, V3(At(shop, "position")) + Vec3(0.f, 1.2f, 0.f),
                                  {2.f, 0.6f, 0.05f}, Paint("StoreSoon", bh::Color{0.95f, 0.8f, 0.2f, 1.f}));

    // Trees by the entrance, and the holiday versions that replace them.
    auto leaves = Paint("Leaves", bh::Color{0.2f, 0.55f, 0.25f, 1.f});
    auto festive = Paint("FestiveLeaves", bh::Color{0.1f, 0.45f, 0.2f, 1.f});
    // Both sets stand at the same places, so the holiday one starts hidden and the two should be
    // switched together.
    bh::GameObject& normal = s.CreateObject("NormalTrees", h);
    bh::GameObject& xmas = s.CreateObject("ChristmasTrees", h);
    for (float x : {-3.5f, 3.5f}) {
        Solid(s, "Tree", &normal.transform(), {x, 0.9f, south + 0.8f}, {0.8f, 1.8f, 0.8f}, leaves,
              bh::MeshRenderer::Mesh::Sphere);
        Solid(s, "Tree", &xmas.transform(), {x, 1.f, south + 0.8f}, {0.9f, 2.f, 0.9f}, festive,
              bh::MeshRenderer::Mesh::Cylinder);
    }
    xmas.SetActive(false);
    gm.NormalTrees = &normal;
    gm.ChristmasTrees = &xmas;
    for (int i = 0; i < 2; ++i) {
        bh::GameObject& d =
            Solid(s, "ChristmasDecor", h, {i == 0 ? -6.f : 6.f, 3.6f, south + 0.3f}, {3.f, 0.15f, 0.15f},
                  Paint("Garland", bh::Color{0.9f, 0.1f, 0.15f, 1.f}), bh::MeshRenderer::Mesh::Cylinder);
        d.SetActive(false);
        gm.ChristmasDecor.push_back(&d);
    }
    // No parent, so the clouds stay outside the Hall object and are not affected by changes to it.
    gm.clouds = &Solid(s, "Clouds", nullptr, {0.f, 30.f, 0.f}, {60.f, 1.f, 60.f},
                       Paint("Clouds", bh::Color{0.7f, 0.72f, 0.8f, 0.6f}), bh::MeshRenderer::Mesh::Plane);
    gm.clouds->SetActive(false);
}

void BuildClock(bh::Scene& s, const json& clock, const json& lighting, GymManager& gm) {
    bh::GameObject& sun = s.CreateObject("Sun");
    auto& sunLight = sun.AddComponent<bh::Light>();
    sunLight.shadows = bh::Light::Shadows::Soft;
    bh::GameObject& moon = s.CreateObject("Moon");
    auto& moonLight = moon.AddComponent<bh::Light>();
    moonLight.color = bh::Color{0.6f, 0.7f, 1.f, 1.f};
    moonLight.shadows = bh::Light::Shadows::Hard;
    gm.MainLight = &sunLight;

    bh::GameObject& o = s.CreateObject("DayClock");
    // The clock below keeps a plain pointer to this component's preset, so the holder must not be
    // removed while the clock is in use.
    auto& holder = o.AddComponent<LightingPresetHolder>();
    holder.preset.DirectionalColor = GradientOf(At(lighting, "DirectionalColor"));
    holder.preset.FogColor = GradientOf(At(lighting, "FogColor"));
    holder.preset.AmbientColor = GradientOf(At(lighting, "AmbientColor"));
    auto& tm = o.AddComponent<TimeManager>();
    tm.SunDirectionalLight = &sunLight;
    tm.MoonDirectionalLight = &moonLight;
    tm.Preset = &holder.preset;
    // Real seconds for 24 in-game hours: 360 makes one in-game hour last 15 seconds.
    tm.CycleDuration = Num(clock, "CycleDuration", 360.f);
    tm.RandomStartTime = Flag(clock, "RandomStartTime", false);
    // The number is cast straight to the enum with no range check, so the data must hold a valid
    // RotationAxis value.
    tm.rotationAxis = static_cast<RotationAxis>(Num(clock, "rotationAxis", 0));
    tm.morningInterval = V2(At(clock, "morningInterval"), tm.morningInterval);
    tm.afterNoonInterval = V2(At(clock, "afterNoonInterval"), tm.afterNoonInterval);
    tm.lightIntensity = V2(At(clock, "lightIntensity"), tm.lightIntensity);
    tm.IsShadowChangeOn = Flag(clock, "IsShadowChangeOn", false);
    tm.shadowStrength = Num(clock, "shadowStrength", 0.5f);
    tm.IsSkyBoxOn = Flag(clock, "IsSkyBoxOn", false);
    tm.customPropertyName = Str(clock, "customPropertyName");
    tm.skyboxMat = Paint("Sky", bh::Color{0.45f, 0.6f, 0.85f, 1.f});
    // The global render settings and the clock refer to the same material, so a change the clock
    // makes to it is also a change to the sky.
    bh::RenderSettings::skybox = tm.skyboxMat;
    bh::RenderSettings::fog = true;
    tm.IsMoonActive = Flag(clock, "IsMoonActive", false);
    tm.IsMoonRotationOn = Flag(clock, "IsMoonRotationOn", false);
    tm.MoonIntensity = V2(At(clock, "MoonIntensity"), tm.MoonIntensity);
    tm.MoonShadowStrength = Num(clock, "MoonShadowStrength", 0.5f);
    tm.IsEventsOn = Flag(clock, "IsEventsOn", false);
    tm.eventsTolerance = Num(clock, "eventsTolerance", 0.2f);
    tm.ResetEventsTime = Num(clock, "ResetEventsTime", 0.1f);
    // The event callbacks outlive this call, so they copy this pointer. The manager must exist for
    // as long as the clock can fire events.
    GymManager* venue = &gm;
    // Iterating a null JSON value does nothing, so a clock without events is simply left with an
    // empty list.
    for (const auto& e : At(clock, "events")) {
        EventInfo info;
        info.eventName = Str(e, "eventName");
        info.Time = Num(e, "Time", 0.f);
        const std::string action = Str(e, "action");
        if (action == "DayStarted")
            info.Event.push_back([venue] { venue->DayStarted(); });
        else if (action == "DayEnded")
            info.Event.push_back([venue] { venue->DayEnded(); });
        else
            bh::Log::Error("the day clock has no action named \"{}\"", action);
        // An event with an unknown action is logged but still added, with its name and time and no
        // callback.
        tm.events.push_back(std::move(info));
    }
}

}  // namespace

void BuildBrasshall(bh::Scene& s) {
    const json data = LoadJson("brasshall.json");
    // This and the other sections are references into data, so data has to stay alive until the
    // building is done.
    const json& venue = At(data, "venue");

    bh::GameObject& manager = s.CreateObject("GymManager");
    auto& gm = manager.AddComponent<GymManager>();
    // The fallbacks are ints, so opening and closing times are read as whole hours and a fraction
    // in the data is dropped.
    gm.ShopOpenTime = Num(venue, "ShopOpenTime", 9);
    gm.ShopCloseTime = Num(venue, "ShopCloseTime", 18);
    gm.waitingTimeOfCustomers = Num(venue, "waitingTimeOfCustomers", 30);
    gm.CustomerSpawn = &Marker(s, "CustomerSpawn", At(venue, "CustomerSpawn"));
    gm.CashCounterQueue = &Marker(s, "CashCounterQueue", At(venue, "CashCounterQueue"));
    gm.moveOutTransform = &Marker(s, "MoveOut", At(venue, "moveOutTransform"));
    gm.TrashPos = &Marker(s, "TrashPos", At(venue, "TrashPos"));
    for (const auto& c : At(data, "customers")) gm.CustomersPrefabs.push_back(CustomerTemplate(c));
    // Only logged: the rest of the scene is still built, with no customers to spawn.
    if (gm.CustomersPrefabs.empty()) bh::Log::Error("the venue has no customer templates");

    BuildHall(s, At(data, "hall"), gm);
    BuildClock(s, At(data, "clock"), At(data, "lighting"), gm);

    const json& player = At(venue, "player");
    bh::Transform& body = Marker(s, "Player", player);
    // The camera is a child of the player, so it follows the body, and eyeHeight is measured from
    // the player's own origin.
    bh::GameObject& eye = s.CreateObject("FpsCam", &body);
    eye.tag = "MainCamera";
    eye.transform().localPosition({0.f, Num(player, "eyeHeight", 1.7f), 0.f});
    eye.AddComponent<bh::Camera>();
    gm.PlayerObject = &body.gameObject();

    BuildHud(s, eye.GetComponent<bh::Camera>());
}

void RegisterScenes(bh::SceneManager& scenes) {
    scenes.Register(kBrasshallScene, BuildBrasshall);
}

// Puts the settings in the engine's persistent scene rather than the gym scene. The level data is
// stored as raw text and is not parsed here.
BBInitializer& CreateSettings(bh::Engine& engine) {
    bh::GameObject& o = engine.scenes().persistentScene().CreateObject("BBInitializer");
    auto& settings = o.AddComponent<BBInitializer>();
    settings.DefaultLevelData = LoadText("levels.json");
    return settings;
}

}  // namespace brass::content
