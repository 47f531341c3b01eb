#include "content/scene/Stations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/scene/Builders.h"
#include "content/sound/Sounds.h"
#include "game/core/Formats.h"
#include "game/customers/GymMachine.h"
#include "game/venue/GymManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

bool ParseType(const std::string& name, MachineType& out) {
    for (int i = 0; i <= static_cast<int>(MachineType::SwimingPool); ++i)
        if (Name(static_cast<MachineType>(i)) == name) {
            out = static_cast<MachineType>(i);
            return true;
        }
    return false;
}

LicensesPrefs ParseLicence(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i)
        if (Name(static_cast<LicensesPrefs>(i)) == name) return static_cast<LicensesPrefs>(i);
    bh::Log::Error("unknown licence \"{}\"; the station needs none", name);
    return LicensesPrefs::none;
}

bool HasScreen(MachineType t) {
    switch (t) {
        case MachineType::ArcadeMachine:
        case MachineType::MotoGp:
        case MachineType::ArcadeShooter:
        case MachineType::ClawMachine:
        case MachineType::ArcadeDancing:
            return true;
        default:
            return false;
    }
}

struct LabelLook {
    float height = 0.4f;  // [m] above the station's top
    int fontSize = 40;
    bh::Color color = bh::Color::White();
};

/// What stands in the station's place until it is bought: a see-through copy the player cannot walk into
/// (its box cuts the navmesh and blocks on a layer the view ray passes through), with the station's name and
/// price floating above it, so the player knows the tablet's store sells it.
bh::GameObject& BuildStandIn(bh::Scene& s, bh::Transform& station, const GymMachine& m, Vec3 size,
                             const LabelLook& look) {
    const std::string name = fmt::format("{}_{}", Name(m.type), m.Id);
    bh::GameObject& locked = s.CreateObject("Locked", &station);
    bh::GameObject& body = Solid(s, "StandIn", &locked.transform(), {0.f, size.y * 0.5f, 0.f}, size * 0.98f,
                                 Paint(name + "Locked", bh::Color{0.4f, 0.4f, 0.45f, 0.5f}));
    body.layer = StandInLayer();
    body.AddComponent<bh::BoxCollider>();
    auto& block = locked.AddComponent<bh::NavMeshSource>();
    block.kind = bh::NavMeshSource::Kind::Obstacle;
    block.center = {0.f, size.y * 0.5f, 0.f};
    block.size = size;
    bh::GameObject& sign = s.CreateObject("PriceLabel", &locked.transform());
    sign.transform().localPosition({0.f, size.y + look.height, 0.f});
    auto& text = sign.AddComponent<bh::Text>();
    // The station's name in the player's language, its price under it.
    const std::string price = fmt::format("\n{}$", FormatShortest(m.PurchasePrice));
    text.text = std::string(Name(m.type)) + price;
    text.SetTerm(std::string(Name(m.type)), price);
    text.fontSize = look.fontSize;
    text.color = look.color;
    return locked;
}

void BuildStation(bh::Scene& s, const json& d, int index, float frameDelay, int frames,
                  const LabelLook& label, GymManager& venue) {
    MachineType type{};
    if (!ParseType(Str(d, "type"), type)) {
        bh::Log::Error("station {} has an unknown type \"{}\"; left out", index, Str(d, "type"));
        return;
    }
    const int id = Num(d, "Id", 0);
    const Vec3 size = V3(At(d, "size"), Vec3(1.f, 1.8f, 1.f));
    const bh::Color colour = Html(At(d, "color"), bh::Color::Gray());
    const std::string name = fmt::format("{}_{}", Name(type), id);

    bh::GameObject& root = s.CreateObject(name);
    root.transform().position(V3(At(d, "position")));
    root.transform().eulerAngles({0.f, Num(d, "yaw", 0.f), 0.f});
    auto& m = root.AddComponent<GymMachine>();
    m.Id = id;
    m.type = type;
    m.PurchasePrice = Num(d, "price", 0.f);
    m.License = ParseLicence(Str(d, "License", "none"));
    m.isPurchased = Flag(d, "bought", false);
    m.UiSprite = name;
    m._delayBetweenTextures = frameDelay;
    // The station's own body: once it is bought it blocks walking and the player (until then its stand-in
    // does).
    auto& body = root.AddComponent<bh::BoxCollider>();
    body.center = {0.f, size.y * 0.5f, 0.f};
    body.size = size;
    auto& obstacle = root.AddComponent<bh::NavMeshSource>();
    obstacle.kind = bh::NavMeshSource::Kind::Obstacle;
    obstacle.center = body.center;
    obstacle.size = size;

    bh::Transform* r = &root.transform();
    bh::GameObject& model = Solid(s, "Model", r, {0.f, size.y * 0.5f, 0.f}, size, Paint(name, colour));
    model.GetComponent<bh::MeshRenderer>()->model = "station/" + std::string(Name(type));
    // A station that can break is what the wrench and the view ray reach, through its model; the changing
    // room and the pool never wear out, so they offer no repair.
    if (type != MachineType::ChangeRoom && type != MachineType::SwimingPool) {
        model.tag = "machine";
        model.layer = InteractableLayer();
        model.AddComponent<bh::BoxCollider>();
    }
    auto& anim = model.AddComponent<bh::Animation>();
    anim.AddClip("open", 1.f);
    anim.AddClip("Anim", 2.f, true);
    m.Model = &model;
    m.Locked = &BuildStandIn(s, *r, m, size, label);
    m.RepairError =
        &Solid(s, "RepairError", r, {0.f, size.y + 0.4f, 0.f}, {0.3f, 0.3f, 0.05f},
               Paint("BrokenSign", bh::Color{1.f, 0.15f, 0.1f, 1.f}), bh::MeshRenderer::Mesh::Quad);
    m.RepairError->GetComponent<bh::MeshRenderer>()->model = "sign/broken";
    bh::GameObject& sparks = s.CreateObject("RepairParticle", r);
    sparks.transform().localPosition({0.f, size.y, 0.f});
    auto& particles = sparks.AddComponent<bh::ParticleSystem>();
    particles.playOnAwake = true;
    m.repairParticle = &sparks;
    m.RepairError->SetActive(false);
    sparks.SetActive(false);

    // Where the customer plays: in front of the station, facing it; the waiting area a little further out.
    bh::GameObject& seat = s.CreateObject("Pos", r);
    seat.transform().localPosition({0.f, 0.f, -(size.z * 0.5f + 0.45f)});
    m.pos = &seat.transform();
    bh::GameObject& waiting = s.CreateObject("WaitingArea", r);
    waiting.transform().localPosition({0.f, 0.f, -(size.z * 0.5f + 2.2f)});
    m.waitingArea = &waiting.transform();
    bh::GameObject& stool =
        Solid(s, "Stool", r, {0.f, 0.25f, -(size.z * 0.5f + 0.45f)}, {0.35f, 0.5f, 0.35f},
              Paint("Stool", bh::Color{0.2f, 0.2f, 0.22f, 1.f}), bh::MeshRenderer::Mesh::Cylinder);
    stool.GetComponent<bh::MeshRenderer>()->model = "prop/stool";
    m.thingToOff.push_back(&stool);

    if (HasScreen(type)) {
        bh::GameObject& screen =
            Solid(s, "Screen", &model.transform(), {0.f, 0.2f, -0.51f}, {0.7f, 0.4f, 1.f},
                  Paint("Screen", bh::Color::White()), bh::MeshRenderer::Mesh::Quad);
        // Until a game is played on it, the screen runs its attract frame (in its own block, as the game's
        // frames are).
        bh::MaterialPropertyBlock attract;
        attract.SetTexture(GymMachine::kScreenTextureProperty, fmt::format("screen/{}/0", Name(type)));
        screen.GetComponent<bh::MeshRenderer>()->SetPropertyBlock(attract);
        // The claw machine's glass case fills its front: its screen is the lit strip over the case, laid
        // just in front of the model's marquee (on it, the two faces fought and the strip showed neither),
        // with the machine's word on it.
        if (type == MachineType::ClawMachine) {
            screen.transform().localPosition({0.f, 0.442f, -0.522f});
            screen.transform().localScale({0.8f, 0.074f, 1.f});
            // On the model, so it goes with it while the station is not bought.
            bh::GameObject& words = s.CreateObject("MarqueeText", &model.transform());
            words.transform().localPosition({0.f, 0.442f, -0.53f});
            auto& text = words.AddComponent<bh::Text>();
            text.text = "PRIZES";
            text.SetTerm(text.text);
            // A loose text's font pixel is half a centimetre times the model's height: the word stands
            // most of the strip's height.
            text.fontSize = std::max(1, static_cast<int>(std::lround(22.f / std::max(size.y, 0.1f))));
            text.color = bh::Color{1.f, 0.97f, 0.85f, 1.f};
        }
        m._screenRenderer = screen.GetComponent<bh::MeshRenderer>();
        m._blackTexture = "screen/black";
        for (int f = 0; f < frames; ++f) m._textures.push_back(fmt::format("screen/{}/{}", Name(type), f));
    }
    if (type != MachineType::ChangeRoom) {
        auto& audio = root.AddComponent<bh::AudioSource>();
        audio.clip = SoundClip(StationSoundName(type));
        audio.loop = true;
        audio.spatialBlend = 1.f;  // heard from the station, fading with distance
        m._gameAudio = &audio;
    }
    venue.Machines.push_back(&m);
}

}  // namespace

void BuildStations(bh::Scene& scene, const json& data, GymManager& venue) {
    const json& screen = At(data, "stationScreen");
    const float delay = Num(screen, "delay", 1.f);
    const int frames = Num(screen, "frames", 4);
    const json& standIn = At(data, "standInLabel");
    LabelLook label;
    label.height = Num(standIn, "height", label.height);
    label.fontSize = Num(standIn, "fontSize", label.fontSize);
    label.color = Html(At(standIn, "color"), label.color);
    int index = 0;
    for (const auto& d : At(data, "stations")) BuildStation(scene, d, index++, delay, frames, label, venue);
}

}  // namespace brass::content
