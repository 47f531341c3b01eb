/*
 * Turns brasshall.json into the running gym hall and names the scene builders the engine can load.
 * BuildBrasshall creates the GymManager first and hands it to the hall and clock builders, which
 * fill in its pointers; then come the player, the HUD and the panels that depend on both, and the
 * navmesh is built last from the finished geometry. The helpers above it place markers, make
 * customer prefabs and stop the player's body against standing things. CreateSettings works apart
 * from the hall: its objects go into the persistent scene.
 */
#include "content/scene/BrasshallScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/data/ContentData.h"
#include "content/hud/FrontEnd.h"
#include "content/hud/Hud.h"
#include "content/hud/Licences.h"
#include "content/hud/Marketing.h"
#include "content/hud/Progression.h"
#include "content/hud/Settings.h"
#include "content/hud/Staff.h"
#include "content/hud/Stock.h"
#include "content/hud/StoreCounter.h"
#include "content/hud/Tablet.h"
#include "content/hud/Tutorial.h"
#include "content/hud/Upkeep.h"
#include "content/hud/ZoomControls.h"
#include "content/scene/Builders.h"
#include "content/scene/Counter.h"
#include "content/scene/Crowd.h"
#include "content/scene/HallDecor.h"
#include "content/scene/ModelKit.h"
#include "content/scene/Stations.h"
#include "content/sound/SoundDesk.h"
#include "content/sound/Sounds.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/Customer.h"
#include "game/player/CameraRaycast.h"
#include "game/player/PlayerManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/services/SessionTime.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

/// Keeps the clock's colour gradients alive as long as the scene.
class LightingPresetHolder : public bh::Component {
public:
    // TimeManager::Preset is set to the address of this member, so the holder sits on the same
    // object as the TimeManager and shares its lifetime.
    bh::LightingPreset preset;
};

// Places an empty object without a parent from a data entry and returns its transform. Only the
// yaw is read, so a marker stands upright; a missing yaw means 0. The player's body is made this
// way too, and its components are added to the marker afterwards.
bh::Transform& Marker(bh::Scene& s, const char* name, const json& place) {
    bh::GameObject& o = s.CreateObject(name);
    o.transform().position(V3(At(place, "position")));
    o.transform().eulerAngles({0.f, Num(place, "yaw", 0.f), 0.f});
    return o.transform();
}

/// The player's body as a standing capsule: what stands in the hall (no trigger, no loose thing physics
/// moves) stops it, and a move into something slides along it.
struct PlayerBody {
    float radius = 0.25f;  ///< [m] inside the navmesh's agent radius, so walls are left to the navmesh
    float height = 1.8f;   ///< [m]
    float step = 0.3f;     ///< [m] what is lower than this is stepped over (the floor, a threshold)
    static constexpr float kSkin = 0.02f;  ///< [m] kept between the body and what stops it
    // Sweeps per move at the most: a corner of two walls takes two, and the cap ends the loop
    // where surfaces keep deflecting the move.
    static constexpr int kSlides = 3;

    /// Where a move from `from` to `to` ends: `to` when nothing stands in the way.
    Vec3 Move(Vec3 from, Vec3 to) const {
        // The move is followed in the horizontal plane only: each round sweeps the capsule along
        // what is left of it, stops short of the first thing hit and turns the remainder along
        // that surface. Height is not swept; the result takes it from `to`, so the caller's
        // navmesh point decides how high the player stands.
        Vec3 at = from;
        Vec3 move{to.x - from.x, 0.f, to.z - from.z};
        for (int i = 0; i < kSlides; ++i) {
            const float len = glm::length(move);
            if (len < 1e-5f) break;
            const Vec3 dir = move / len;
            // Centres of the capsule's end spheres. With the defaults the lower is at 0.3 + 0.25 =
            // 0.55 m, so the underside starts at 0.3 m and lower things pass beneath it; the upper
            // is at 1.8 - 0.25 = 1.55 m. The max keeps the upper centre from sinking below the
            // lower one when the data gives a small height.
            const Vec3 low = at + Vec3(0.f, step + radius, 0.f);
            const Vec3 high = at + Vec3(0.f, std::max(height - radius, step + radius), 0.f);
            bh::RaycastHit hit;
            if (!bh::Physics::CapsuleCast(low, high, radius, dir, len + kSkin, bh::LayerMask::Everything(),
                                          hit, bh::QueryHits::Standing)) {
                at += move;
                // An unhindered first sweep returns `to` itself rather than a sum that may differ
                // by rounding; constrainMove compares the result with `to` to tell whether
                // anything was hit.
                if (i == 0) return to;
                break;
            }
            // The body halts kSkin before the contact: a hit at 0.50 m lets it travel 0.48 m. A
            // hit nearer than the skin gives 0, not a step backwards. The sweep is kSkin longer
            // than the move, so a thing just past its end already shortens it.
            const float travel = std::max(0.f, hit.distance - kSkin);
            at += dir * std::min(travel, len);
            const Vec3 rest = move - dir * std::min(travel, len);
            Vec3 n{hit.normal.x, 0.f, hit.normal.z};
            // A surface facing straight up or down gives no horizontal direction to slide along,
            // so the move ends at the point reached.
            if (glm::length(n) < 1e-4f) break;
            // With a wall normal of (-1, 0, 0) and a remainder of (0.3, 0, 0.4) the dot product is
            // -0.3, and (0, 0, 0.4) goes on to the next round.
            n = glm::normalize(n);
            // Only the part of the move into the surface is taken away.
            move = rest - n * std::min(0.f, glm::dot(rest, n));
            if (glm::dot(move, dir) < 0.f) break;
        }
        return {at.x, to.y, at.z};
    }
};

/// A customer as a simple figure: legs, a shirted body, a head, and the face it pulls over its head when
/// angered.
bh::Prefab CustomerTemplate(const json& c, const json& emote) {
    // The data is read here, once, and captured by value: the builder runs later, when a customer
    // is made, and `c` and `emote` may be gone by then. The paints are shared pointers, so
    // customers of one template share their materials.
    const std::string name = Str(c, "name", "Customer");
    const float height = Num(c, "height", 1.75f);
    auto shirt = Paint(name + "Shirt", Html(At(c, "shirt"), bh::Color::Red()));
    auto trousers = Paint(name + "Trousers", Html(At(c, "trousers"), bh::Color::Black()));
    auto skin = Paint(name + "Skin", Html(At(c, "skin"), bh::Color::White()));
    const float speed = Num(c, "speed", 1.6f);
    auto happy = SoundClip(kCustomerHappySound);
    auto angry = SoundClip(kCustomerAngrySound);
    const std::string emoteText = Str(emote, "text", ">:(");
    const bh::Color emoteColour = Html(At(emote, "color"), bh::Color::Red());
    const int emoteSize = Num(emote, "fontSize", 72);
    const float emoteAbove = Num(emote, "above", 0.35f);
    const float emoteSeconds = Num(emote, "seconds", 1.5f);
    const FigureAnimation animation = CustomerAnimation();
    return bh::Prefab{
        name, [=](bh::GameObject& root) {
            bh::Scene& s = root.scene();
            root.tag = "Customer";
            // Legs and body take 45 and 35 percent of the height: at 1.75 m the legs end at about
            // 0.79 m and the body at 1.40 m. The head is a 0.22 m ball centred 0.11 m below the
            // full height, so its top is at the height the data gives.
            const float leg = height * 0.45f;
            const float body = height * 0.35f;
            Solid(s, "Legs", &root.transform(), {0.f, leg * 0.5f, 0.f}, {0.35f, leg, 0.25f}, trousers);
            bh::GameObject& casual =
                Solid(s, "CasualOutfit", &root.transform(), {0.f, leg + body * 0.5f, 0.f},
                      {0.45f, body, 0.28f}, shirt, bh::MeshRenderer::Mesh::Capsule);
            casual.GetComponent<bh::MeshRenderer>()->model = "figure/shirt";
            bh::GameObject& gymOutfit =
                Solid(s, "GymOutfit", &root.transform(), {0.f, leg + body * 0.5f, 0.f},
                      {0.44f, body * 0.9f, 0.27f}, shirt, bh::MeshRenderer::Mesh::Cube);
            gymOutfit.GetComponent<bh::MeshRenderer>()->model = "figure/vest";
            bh::GameObject& swim = Solid(s, "SwimOutfit", &root.transform(), {0.f, leg, 0.f},
                                         {0.36f, 0.2f, 0.26f}, trousers, bh::MeshRenderer::Mesh::Cube);
            // The three outfits overlap on one figure, so just the casual one starts visible;
            // Customer gets pointers to all three below.
            gymOutfit.SetActive(false);
            swim.SetActive(false);
            Solid(s, "Head", &root.transform(), {0.f, height - 0.11f, 0.f}, {0.22f, 0.22f, 0.22f}, skin,
                  bh::MeshRenderer::Mesh::Sphere);
            auto& agent = root.AddComponent<bh::NavMeshAgent>();
            agent.speed = speed;
            agent.radius = 0.3f;
            agent.height = height;
            agent.stoppingDistance = 0.3f;
            root.AddComponent<bh::Animator>();
            AnimateFigure(root, animation);
            auto& customer = root.AddComponent<Customer>();
            customer.CasualOutfit = &casual;
            customer.GymOutfit = &gymOutfit;
            customer.SwimOutfit = &swim;
            customer.HappySound = happy;
            customer.AngrySound = angry;
            bh::GameObject& face = s.CreateObject("AngryEmote", &root.transform());
            // The position is relative to the root at the customer's feet: with the default sizes
            // the face floats at 1.75 + 0.35 = 2.1 m.
            face.transform().localPosition({0.f, height + emoteAbove, 0.f});
            auto& label = face.AddComponent<bh::Text>();
            label.text = emoteText;
            label.color = emoteColour;
            label.fontSize = emoteSize;
            face.SetActive(false);
            customer.AngryEmote = &face;
            customer.emoteSeconds = emoteSeconds;
            // The customer's voice, heard from where they stand.
            root.AddComponent<bh::AudioSource>().spatialBlend = 1.f;
        }};
}

/// A door leaf: the player's view ray opens and closes the venue through it; walkers pass it.
void DoorPanel(bh::Scene& s, bh::Transform& hinge, Vec3 at, Vec3 size, std::shared_ptr<bh::Material> mat) {
    // The panel hangs under the hinge object, offset by half its width, so turning the hinge
    // swings the leaf about its edge. It gets a collider for the aim and the player's body sweep
    // but no NavMeshSource, which leaves the doorway open to walkers' paths.
    bh::GameObject& panel = Solid(s, "Panel", &hinge, at, size, std::move(mat));
    panel.GetComponent<bh::MeshRenderer>()->model = "prop/door";
    panel.tag = "door";
    panel.layer = InteractableLayer();
    panel.AddComponent<bh::BoxCollider>();
}

// Builds the shell round the origin with the entrance on the negative z side, and gives GymManager
// pointers to the doors, signs, inner walls and seasonal pieces. The street, signs and trees are
// placed from the south wall, so they follow when the data changes the hall's depth.
void BuildHall(bh::Scene& s, const json& hall, GymManager& gm) {
    const Vec3 size = V3(At(hall, "size"), {24.f, 4.f, 20.f});
    const float t = Num(hall, "wallThickness", 0.2f);
    const float door = Num(hall, "doorWidth", 3.f);
    auto floorMat = Paint("Floor", Html(At(hall, "floorColor"), bh::Color::Gray()));
    floorMat->SetTexture("_MainTex", "surface/tiles");
    auto wallMat = Paint("Wall", Html(At(hall, "wallColor"), bh::Color::White()));
    wallMat->SetTexture("_MainTex", "surface/paint");
    bh::GameObject& hallRoot = s.CreateObject("Hall");
    bh::Transform* h = &hallRoot.transform();
    // The box is 0.1 m thick and centred at -0.05, so its top lies at y = 0, the level the other
    // heights here are measured from.
    bh::GameObject& floor = Solid(s, "Floor", h, {0.f, -0.05f, 0.f}, {size.x, 0.1f, size.z}, floorMat);
    floor.tag = "Floor";
    floor.AddComponent<bh::BoxCollider>();
    floor.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Walkable;
    // The forecourt outside the entrance, where customers arrive and leave.
    bh::GameObject& yard =
        Solid(s, "Forecourt", h, {0.f, -0.05f, -size.z * 0.5f - 2.5f}, {8.f, 0.1f, 5.f}, floorMat);
    // The yard is 5 m deep and centred 2.5 m past the south edge: in a hall 20 m deep it covers z
    // from -15 to -10 and meets the floor without a gap, so the walkable ground runs on through
    // the entrance.
    yard.AddComponent<bh::BoxCollider>();
    yard.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Walkable;
    // The street past the forecourt, out to the horizon: only seen, so nothing walks on it or hits it.
    bh::GameObject& street = Solid(s, "Street", h, {0.f, -kStreetGround, -size.z * 0.5f - kStreetFront},
                                   kStreetBox, Paint("Street", bh::Color::White()));
    street.GetComponent<bh::MeshRenderer>()->model = "outside/street";
    street.GetComponent<bh::MeshRenderer>()->castShadows = false;
    // Makes a wall that blocks both ways of moving: the collider stops sweeps, and the obstacle
    // source keeps the navmesh out of it. The object is returned because GymManager keeps two of
    // them, the pool wall and the expansion wall.
    auto wall = [&](const char* name, Vec3 p, Vec3 sz) {
        bh::GameObject& w = Solid(s, name, h, p, sz, wallMat);
        w.GetComponent<bh::MeshRenderer>()->model = "hall/wall";
        w.tag = "Wall";
        w.AddComponent<bh::BoxCollider>();
        w.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Obstacle;
        return &w;
    };
    wall("WallNorth", {0.f, size.y * 0.5f, size.z * 0.5f}, {size.x, size.y, t});
    wall("WallEast", {size.x * 0.5f, size.y * 0.5f, 0.f}, {t, size.y, size.z});
    wall("WallWest", {-size.x * 0.5f, size.y * 0.5f, 0.f}, {t, size.y, size.z});
    // The south wall has the entrance in its middle.
    const float side = (size.x - door) * 0.5f;
    const float south = -size.z * 0.5f;
    // With a 24 m hall and a 3 m entrance each side piece is (24 - 3) / 2 = 10.5 m long and
    // centred 6.75 m from the middle, so it runs from 1.5 m to 12 m and leaves the doorway free.
    wall("WallSouthLeft", {-(door + side) * 0.5f, size.y * 0.5f, south}, {side, size.y, t});
    wall("WallSouthRight", {(door + side) * 0.5f, size.y * 0.5f, south}, {side, size.y, t});

    // Each door turns about its hinge at the edge of the entrance.
    auto doorMat = Paint("Door", bh::Color{0.55f, 0.38f, 0.2f, 1.f});
    doorMat->SetTexture("_MainTex", "surface/wood");
    bh::GameObject& left = s.CreateObject("DoorLeft", h);
    // For a 3 m entrance the hinges are at x = -1.5 and 1.5; each panel is 1.5 m wide and shifted
    // 0.75 m inwards, so the closed leaves meet at x = 0.
    left.transform().localPosition({-door * 0.5f, 0.f, south});
    DoorPanel(s, left.transform(), {door * 0.25f, 1.1f, 0.f}, {door * 0.5f, 2.2f, 0.08f}, doorMat);
    bh::GameObject& right = s.CreateObject("DoorRight", h);
    right.transform().localPosition({door * 0.5f, 0.f, south});
    DoorPanel(s, right.transform(), {-door * 0.25f, 1.1f, 0.f}, {door * 0.5f, 2.2f, 0.08f}, doorMat);
    gm.DoorLeft = &left;
    gm.DoorRight = &right;
    gm.OpenSign = &Solid(s, "OpenSign", h, {0.f, 2.7f, south - 0.15f}, {1.2f, 0.4f, 0.05f},
                         Paint("OpenSign", bh::Color{0.2f, 0.85f, 0.3f, 1.f}));
    gm.CloseSign = &Solid(s, "CloseSign", h, {0.f, 2.7f, south - 0.15f}, {1.2f, 0.4f, 0.05f},
                          Paint("CloseSign", bh::Color{0.9f, 0.2f, 0.2f, 1.f}));
    gm.OpenSign->GetComponent<bh::MeshRenderer>()->model = "sign/lit";
    gm.CloseSign->GetComponent<bh::MeshRenderer>()->model = "sign/lit";
    // Both signs hang in the same place, so one must be hidden; the hall starts out showing the
    // closed one.
    gm.OpenSign->SetActive(false);

    BuildHallDecor(s, *h);

    const json& pool = At(hall, "poolWall");
    gm.PoolWall = wall("PoolWall", V3(At(pool, "position")), V3(At(pool, "size")));
    const json& exp = At(hall, "expansionWall");
    gm.GymWall = wall("GymWall", V3(At(exp, "position")), V3(At(exp, "size")));
    const json& shop = At(hall, "storeCounter");
    // The board is placed 1.2 m above the position in the store counter's data, the same entry
    // BuildStoreCounter receives, so moving the counter there moves the board too.
    gm.ProteinShopCanvas = &Solid(s, "ProteinShopCanvas", h, V3(At(shop, "position")) + Vec3(0.f, 1.2f, 0.f),
                                  {2.f, 0.6f, 0.05f}, Paint("StoreSoon", bh::Color{0.95f, 0.8f, 0.2f, 1.f}));

    // Trees by the entrance, and the holiday versions that replace them.
    auto leaves = Paint("Leaves", bh::Color{0.2f, 0.55f, 0.25f, 1.f});
    auto festive = Paint("FestiveLeaves", bh::Color{0.1f, 0.45f, 0.2f, 1.f});
    bh::GameObject& normal = s.CreateObject("NormalTrees", h);
    bh::GameObject& xmas = s.CreateObject("ChristmasTrees", h);
    for (float x : {-3.5f, 3.5f}) {
        // A plant stands in the way: the player cannot walk through it, and walkers go round it.
        bh::GameObject& plant = Solid(s, "Tree", &normal.transform(), {x, 0.9f, south + 0.8f},
                                      {0.8f, 1.8f, 0.8f}, leaves, bh::MeshRenderer::Mesh::Sphere);
        plant.GetComponent<bh::MeshRenderer>()->model = "prop/plant";
        plant.AddComponent<bh::BoxCollider>();
        bh::GameObject& fir = Solid(s, "Tree", &xmas.transform(), {x, 1.f, south + 0.8f}, {0.9f, 2.f, 0.9f},
                                    festive, bh::MeshRenderer::Mesh::Cylinder);
        fir.AddComponent<bh::BoxCollider>();
        // The footprint is an object of its own under the hall, not part of either tree set,
        // because the sets are switched while the navmesh is built once, at the end of
        // BuildBrasshall. Walkers therefore avoid the spot whichever trees are shown. Its size is
        // that of the fir, the larger of the two.
        bh::GameObject& footprint = s.CreateObject("TreeFootprint", h);
        footprint.transform().localPosition({x, 1.f, south + 0.8f});
        footprint.AddComponent<bh::NavMeshSource>().size = {0.9f, 2.f, 0.9f};
    }
    xmas.SetActive(false);
    gm.NormalTrees = &normal;
    gm.ChristmasTrees = &xmas;
    // The radio's three tracks, and the holiday set the holiday switch exchanges them for.
    for (std::string_view n : kRadioMusic) gm.GymMusics.push_back(SoundClip(n));
    for (std::string_view n : kHolidayMusic) gm.ChristmasMusics.push_back(SoundClip(n));
    for (int i = 0; i < 2; ++i) {
        bh::GameObject& d =
            Solid(s, "ChristmasDecor", h, {i == 0 ? -6.f : 6.f, 3.6f, south + 0.3f}, {3.f, 0.15f, 0.15f},
                  Paint("Garland", bh::Color{0.9f, 0.1f, 0.15f, 1.f}), bh::MeshRenderer::Mesh::Cylinder);
        // The garlands, like the firs and the clouds, are built hidden and handed to GymManager,
        // so showing them later needs no building.
        d.SetActive(false);
        gm.ChristmasDecor.push_back(&d);
    }
    gm.clouds = &Solid(s, "Clouds", nullptr, {0.f, 30.f, 0.f}, {60.f, 1.f, 60.f},
                       Paint("Clouds", bh::Color{0.7f, 0.72f, 0.8f, 0.6f}), bh::MeshRenderer::Mesh::Plane);
    gm.clouds->SetActive(false);
}

// Creates the sun, the moon and the TimeManager that refers to both. A setting missing from the
// data takes the value written here or, where the component's own field is passed as the fallback,
// keeps the component's default.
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
    auto& holder = o.AddComponent<LightingPresetHolder>();
    holder.preset.DirectionalColor = GradientOf(At(lighting, "DirectionalColor"));
    holder.preset.FogColor = GradientOf(At(lighting, "FogColor"));
    holder.preset.AmbientColor = GradientOf(At(lighting, "AmbientColor"));
    auto& tm = o.AddComponent<TimeManager>();
    tm.SunDirectionalLight = &sunLight;
    tm.MoonDirectionalLight = &moonLight;
    tm.Preset = &holder.preset;
    tm.CycleDuration = Num(clock, "CycleDuration", 360.f);
    tm.RandomStartTime = Flag(clock, "RandomStartTime", false);
    tm.rotationAxis = static_cast<RotationAxis>(Num(clock, "rotationAxis", 0));
    tm.morningInterval = V2(At(clock, "morningInterval"), tm.morningInterval);
    tm.afterNoonInterval = V2(At(clock, "afterNoonInterval"), tm.afterNoonInterval);
    tm.lightIntensity = V2(At(clock, "lightIntensity"), tm.lightIntensity);
    tm.IsShadowChangeOn = Flag(clock, "IsShadowChangeOn", false);
    tm.shadowStrength = Num(clock, "shadowStrength", 0.5f);
    tm.IsSkyBoxOn = Flag(clock, "IsSkyBoxOn", false);
    tm.customPropertyName = Str(clock, "customPropertyName");
    tm.skyboxMat = Paint("Sky", bh::Color{0.45f, 0.6f, 0.85f, 1.f});
    // The render settings and the TimeManager hold the same material, so a change the clock makes
    // to it shows in the sky. These settings are global, not part of the scene, and are set again
    // each time the hall is built.
    bh::RenderSettings::skybox = tm.skyboxMat;
    bh::RenderSettings::fog = true;
    tm.IsMoonActive = Flag(clock, "IsMoonActive", false);
    tm.IsMoonRotationOn = Flag(clock, "IsMoonRotationOn", false);
    tm.MoonIntensity = V2(At(clock, "MoonIntensity"), tm.MoonIntensity);
    tm.MoonShadowStrength = Num(clock, "MoonShadowStrength", 0.5f);
    tm.IsEventsOn = Flag(clock, "IsEventsOn", false);
    tm.eventsTolerance = Num(clock, "eventsTolerance", 0.2f);
    tm.ResetEventsTime = Num(clock, "ResetEventsTime", 0.1f);
    // The callbacks copy this pointer and run long after this function has returned, so the
    // GymManager must live as long as the clock's events.
    GymManager* venue = &gm;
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
        // An unknown action has been logged by now, but its event is still added with its name and
        // time and no callback, so one wrong entry does not stop the others.
        tm.events.push_back(std::move(info));
    }
}

}  // namespace

// Builds the hall in one pass, where later builders take what earlier ones return: the upkeep
// needs the HUD and the eye, the licences need the mess, and the marketing, settings and staff
// need the tablet. A new call goes after whatever it is given and before the tutorial. The tap
// sound is added in one sweep over the buttons that exist by then; a button made after that sweep
// would not get it.
void BuildBrasshall(bh::Scene& s) {
    const json data = LoadJson("brasshall.json");
    const json& venue = At(data, "venue");

    bh::GameObject& manager = s.CreateObject("GymManager");
    auto& gm = manager.AddComponent<GymManager>();
    gm.ShopOpenTime = Num(venue, "ShopOpenTime", 9);
    gm.ShopCloseTime = Num(venue, "ShopCloseTime", 18);
    gm.waitingTimeOfCustomers = Num(venue, "waitingTimeOfCustomers", 30);
    gm.CustomerSpawn = &Marker(s, "CustomerSpawn", At(venue, "CustomerSpawn"));
    gm.CashCounterQueue = &Marker(s, "CashCounterQueue", At(venue, "CashCounterQueue"));
    gm.moveOutTransform = &Marker(s, "MoveOut", At(venue, "moveOutTransform"));
    gm.TrashPos = &Marker(s, "TrashPos", At(venue, "TrashPos"));
    for (const auto& c : At(data, "customers"))
        gm.CustomersPrefabs.push_back(CustomerTemplate(c, At(data, "customerEmote")));
    // An empty list is only logged; the rest of the hall is still built.
    if (gm.CustomersPrefabs.empty()) bh::Log::Error("the venue has no customer templates");

    BuildHall(s, At(data, "hall"), gm);
    BuildClock(s, At(data, "clock"), At(data, "lighting"), gm);

    const json& interaction = At(data, "interaction");
    // The layer's number may come from the data. It is named here and used again for the aim's
    // mask below, so both follow one value.
    const int interactable = Num(interaction, "interactableLayer", InteractableLayer());
    bh::Layers::Define(interactable, Str(interaction, "interactableLayerName", "Interactable"));
    bh::Layers::Define(StandInLayer(), "StandIn");

    // The counter is kept because its ZoomedCamera goes to the zoom controls near the end; the
    // store is kept for WireStoreCounter, which runs once the HUD and the stock are built.
    CashCounterManager& counter = BuildMembershipCounter(s, At(data, "counter"));
    GymShopManager& store = BuildStoreCounter(s, At(At(data, "hall"), "storeCounter"), gm);
    BuildStations(s, data, gm);
    BuildCrowd(s, gm);

    const json& player = At(venue, "player");
    const json& controls = At(data, "player");
    // The marker becomes the player's walking body and carries the yaw. The eye is a child raised
    // by eyeHeight and serves as the camera pivot, so the view can tilt without tilting the body.
    bh::Transform& body = Marker(s, "Player", player);
    bh::GameObject& eye = s.CreateObject("FpsCam", &body);
    eye.tag = "MainCamera";
    eye.transform().localPosition({0.f, Num(player, "eyeHeight", 1.7f), 0.f});
    auto& camera = eye.AddComponent<bh::Camera>();
    auto& walker = body.gameObject().AddComponent<bh::FirstPersonController>();
    walker.walkSpeed = Num(controls, "walkSpeed", 4.f);
    walker.lookSensitivityX = Num(controls, "lookSensitivityX", 0.15f);
    walker.lookSensitivityY = Num(controls, "lookSensitivityY", 0.15f);
    walker.cameraPivot = &eye.transform();
    // The player walks on the navmesh, slides along walls and machines, and is stopped by whatever stands in
    // the hall (a closed door, the for-sale board, a plant), sliding along it.
    PlayerBody bodyShape;
    bodyShape.radius = Num(controls, "bodyRadius", bodyShape.radius);
    bodyShape.height = Num(controls, "bodyHeight", bodyShape.height);
    // The step height comes from the navmesh's agentMaxClimb, so the body sweep passes over the
    // same ledges the navmesh lets the player climb.
    bodyShape.step = Num(At(data, "navigation"), "agentMaxClimb", bodyShape.step);
    // Settles one step of the walk: the navmesh limits the wish first, then the body sweep
    // shortens or turns it. If the first query fails, the result is false and `out` is not
    // written. The shape is captured by value because the lambda outlives this function.
    walker.constrainMove = [bodyShape](Vec3 from, Vec3 to, Vec3& out) {
        Vec3 onMesh;
        if (!bh::Navigation::MoveAlongSurface(from, to, onMesh)) return false;
        const Vec3 free = bodyShape.Move(from, onMesh);
        if (free == onMesh) {
            out = onMesh;
            return true;
        }
        // The sweep knows nothing of the navmesh, so a slide along a plant could end off it. A
        // second query from the same start towards the slid position brings the result back onto
        // the surface.
        return bh::Navigation::MoveAlongSurface(from, free, out);
    };
    auto& ray = body.gameObject().AddComponent<CameraRaycast>();
    ray.rayDistance = Num(interaction, "rayDistance", 2.f);
    ray.castRadius = Num(interaction, "castRadius", ray.castRadius);
    ray.mainCamera = &camera;
    // The mask holds just this layer, so a thing has to be on it for the aim to pick it out.
    ray.interactableLayer = bh::LayerMask::Of({interactable});
    gm.PlayerObject = &body.gameObject();
    auto& hands = body.gameObject().AddComponent<PlayerManager>();
    // The point is a child of the eye, not of the body, so a carried thing follows the view up and
    // down as well as round.
    bh::GameObject& pickup = s.CreateObject("PickupPoint", &eye.transform());
    pickup.transform().localPosition(V3(At(controls, "pickupPoint"), {0.f, -0.35f, 0.8f}));
    hands.PickupPoint = &pickup.transform();

    UIManager& ui = BuildHud(s, &camera);
    ui.FpsCam = &camera;
    ui.FPController = &body.gameObject();
    // The walker was made before the HUD that provides the joystick, so the two can be joined only
    // now.
    walker.joystick = ui.joystick;
    ui.movementController = &walker;
    // The spawner is kept to be passed on to the licence effects and the tutorial, which both take
    // it as const.
    const GarbageHandler& mess = BuildUpkeep(s, ui, body, eye.transform());
    BuildStock(s, hands, eye.transform());
    hands.cameraLook = &walker;
    BuildLicenceEffects(s, gm, mess);
    TabletHandler& tablet = BuildTablet(s, ui);
    BuildMarketing(s, tablet);
    BuildSettings(s, ui, tablet);
    BuildStaff(s, tablet, ui);
    BuildProgression(s, ui);
    BuildSoundDesk(s, ui, gm);
    BuildRateUs(s, ui);

    // Experience and level, with the HUD's level bar.
    auto& levels = s.CreateObject("LevelUpManager").AddComponent<LevelUpManager>();
    // PlayerCanvas is dereferenced here, so BuildHud must have created it.
    bh::GameObject& bar = bh::MakeUiObject(*ui.PlayerCanvas, "LevelBar", {0.f, 1.f}, {0.f, 1.f},
                                           {240.f, -400.f}, {360.f, 40.f});
    bar.AddComponent<bh::Image>().color = bh::Color{0.f, 0.f, 0.f, 0.55f};
    levels.LevelBar = &bh::MakePanel(bar, "LevelFill", bh::Color{0.3f, 0.75f, 1.f, 1.f});
    // With the filled type, fillAmount sets the share of the bar that is drawn; 0 starts it empty,
    // in keeping with the text below.
    levels.LevelBar->type = bh::Image::Type::Filled;
    levels.LevelBar->fillAmount = 0.f;
    levels.XpText = &bh::MakeText(bar, "XpText", "0 / 0", {0.f, 0.f}, {360.f, 40.f}, 30);
    levels.LevelText = &bh::MakeText(bar, "LevelText", "Level 1", {0.f, 50.f}, {360.f, 50.f}, 40);
    // ZoomControls::Start reads the two buttons to attach its listeners, so they have to be
    // assigned before it first runs.
    auto& zoom = ui.LeaveCounter->AddComponent<ZoomControls>();
    zoom.ZoomButton = ui.ZoomButton;
    zoom.UnZoomButton = ui.UnZoomButton;
    zoom.ZoomedCamera = counter.ZoomedCamera;

    WireStoreCounter(s, store);
    // Last, so its start finds the venue, the clock and the HUD started.
    BuildTutorial(s, gm, ui, mess, tablet);
    // Every button of the HUD answers a tap with the tap sound.
    for (bh::Button* b : s.FindObjectsOfType<bh::Button>(true))
        b->AddListener([] { SfxManager::PlayEffect(&SfxManager::buttonTap); });

    // The navmesh comes after the geometry because it is built from the scene as it stands; a
    // floor or wall added later would not be in it. Numbers missing from the data keep the
    // defaults of NavMeshSettings.
    const json& nav = At(data, "navigation");
    bh::NavMeshSettings settings;
    settings.agentRadius = Num(nav, "agentRadius", settings.agentRadius);
    settings.agentHeight = Num(nav, "agentHeight", settings.agentHeight);
    settings.agentMaxClimb = Num(nav, "agentMaxClimb", settings.agentMaxClimb);
    settings.cellSize = Num(nav, "cellSize", settings.cellSize);
    settings.cellHeight = Num(nav, "cellHeight", settings.cellHeight);
    // A failed build is logged and nothing is undone: the function still returns with the rest of
    // the hall in place.
    if (!bh::Navigation::Build(s, settings)) bh::Log::Error("the hall's navmesh could not be built");
}

// The builders are passed as functions, to be run when their scene is loaded.
void RegisterScenes(bh::SceneManager& scenes) {
    // The splash screen first: it loads the scene after it, the menu, which loads the hall by name.
    scenes.Register(kSplashScene, BuildSplash);
    scenes.Register(kMainMenuScene, BuildMainMenu);
    scenes.Register(kBrasshallScene, BuildBrasshall);
}

// Creates the objects that must outlast a change of scene and returns the BBInitializer among
// them. Call it once per run: each call would add another set to the persistent scene.
BBInitializer& CreateSettings(bh::Engine& engine) {
    bh::Scene& kept = engine.scenes().persistentScene();
    auto& settings = kept.CreateObject("BBInitializer").AddComponent<BBInitializer>();
    // The level table is handed over as plain text; nothing here parses it or checks its form.
    settings.DefaultLevelData = LoadText("levels.json");

    // The ad broker, with its account settings from the data; the splash screen starts it.
    const json ads = LoadJson("ads.json");
    auto& broker = kept.CreateObject("AdsManagerWrapper").AddComponent<AdsManagerWrapper>();
    broker.SdkKey = Str(ads, "SdkKey");
    broker.RewardedID = Str(ads, "RewardedID");
    // Entries that are not strings are passed over, since converting them to one would throw.
    for (const auto& d : At(ads, "TestDevices"))
        if (d.is_string()) broker.TestDevices.push_back(d.get<std::string>());
    // Play time is counted from the first frame of the run, whichever scene it starts in.
    kept.CreateObject("SessionTime").AddComponent<SessionTime>();
    return settings;
}

}  // namespace brass::content
