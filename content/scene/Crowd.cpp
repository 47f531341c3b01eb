/*
 * Fills the scene with background people from crowd.json and supplies the animation tuning for
 * customers. BuildCrowd loads the data once and passes its sections to helpers for limb targets,
 * walkers, ring, club and clock events. Figure assembles the body that walkers, fighters,
 * spectators and dancers share and returns its Animator, which the helpers register with
 * NPCsManager or ClubHandler. The ring and the dancers start inactive, and the clock events reach
 * those two classes through their static instances. The stations and a TimeManager must already be
 * in the scene. CustomerAnimation and AnimateFigure work apart from that path, on any figure
 * handed to them.
 */
#include "content/scene/Crowd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "content/scene/Builders.h"
#include "game/customers/ClubHandler.h"
#include "game/customers/GymMachine.h"
#include "game/customers/IKMovement.h"
#include "game/customers/IdleAnimationHandler.h"
#include "game/customers/NPCsManager.h"
#include "game/customers/machineIKHolder.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

/// A background walker: strolls from one end of its way to the other and back while its animator's "Walk"
/// is set. Decoration only.
class Stroller : public bh::Component {
public:
    // Both ends are world positions, since Update compares them with the world position of the
    // transform.
    Vec3 from{0.f};
    Vec3 to{0.f};
    float speed = 1.2f;  // [m/s]

    void Start() override { animator_ = GetComponent<bh::Animator>(); }
    void Update() override {
        // Clearing "Walk" freezes the walker where it stands; goal and heading are kept, so it
        // carries on along the same leg when the flag returns.
        if (!animator_ || !animator_->GetBool("Walk")) return;
        const Vec3 at = transform().position();
        const Vec3 goal = back_ ? from : to;
        const Vec3 way = goal - at;
        const float left = glm::length(way);
        const float step = speed * bh::Time::deltaTime();
        // Landing exactly on the goal prevents overshoot: at 1.2 m/s and a 0.02 s frame, the last
        // 0.024 m or less is covered by the snap. It also catches a way of zero length, which
        // would otherwise divide by zero below.
        if (left <= step) {
            transform().position(goal);
            back_ = !back_;
            facing_ = false;
            return;
        }
        // Yaw counts from +Z towards +X: a leg along +X gives atan2(1, 0) = 90 degrees, one along
        // +Z gives 0.
        const Vec3 dir = way / left;
        transform().position(at + dir * step);
        // The way is straight: the walker turns once a leg, at its first step.
        if (!facing_) transform().eulerAngles({0.f, glm::degrees(std::atan2(dir.x, dir.z)), 0.f});
        facing_ = true;
    }

private:
    bh::Animator* animator_ = nullptr;
    bool back_ = false;
    bool facing_ = false;  // turned towards the current goal
};

// Build and colours shared by every background figure; only the shirt colour is chosen per figure.
struct Look {
    float height = 1.72f;
    bh::Color skin = bh::Color::White();
    bh::Color trousers = bh::Color::Black();
};

/// A figure made like a customer: legs, a shirted body and a head, moved by its animator.
bh::Animator& Figure(bh::Scene& s, const std::string& name, bh::Transform* parent, Vec3 at, float yaw,
                     bh::Color shirt, const Look& look) {
    bh::GameObject& root = s.CreateObject(name, parent);
    root.transform().localPosition(at);
    root.transform().localEulerAngles({0.f, yaw, 0.f});
    // Legs and body take 45% and 35% of the height, while the head keeps a fixed 0.22 m. At 1.72 m
    // the legs end at 0.774, the body at 1.376, and the head spans 1.50 to 1.72, which leaves a
    // gap for the neck.
    const float leg = look.height * 0.45f;
    const float body = look.height * 0.35f;
    Solid(s, "Legs", &root.transform(), {0.f, leg * 0.5f, 0.f}, {0.35f, leg, 0.25f},
          Paint(name + "Trousers", look.trousers));
    Solid(s, "Shirt", &root.transform(), {0.f, leg + body * 0.5f, 0.f}, {0.45f, body, 0.28f},
          Paint(name + "Shirt", shirt), bh::MeshRenderer::Mesh::Capsule)
        .GetComponent<bh::MeshRenderer>()
        ->model = "figure/shirt";
    Solid(s, "Head", &root.transform(), {0.f, look.height - 0.11f, 0.f}, {0.22f, 0.22f, 0.22f},
          Paint(name + "Skin", look.skin), bh::MeshRenderer::Mesh::Sphere);
    // The returned reference belongs to the root object; callers store its address, so the figure
    // must outlive the lists that hold it.
    return root.AddComponent<bh::Animator>();
}

Vec3 OnFloor(const json& at, float y = 0.f) {
    return at.is_array() && at.size() >= 2 && at[0].is_number() && at[1].is_number()
               ? Vec3(at[0].get<float>(), y, at[1].get<float>())
               : Vec3(0.f, y, 0.f);
}

/// The stations' limb targets: each station of a kind listed gets them, measured from its front face.
void LimbTargets(bh::Scene& s, const json& data, GymManager& venue) {
    for (GymMachine* m : venue.Machines) {
        if (!m) continue;
        const json& targets = At(data, std::string(Name(m->type)).c_str());
        if (!targets.is_object()) continue;
        // Half the model's depth is the distance from the station's centre to its front face; a
        // station without a model counts as 1 m deep.
        const float front = m->Model ? m->Model->transform().localScale().z * 0.5f : 0.5f;
        auto& holder = m->gameObject().AddComponent<machineIKHolder>();
        holder.root = &m->transform();
        const auto place = [&](const char* key, bh::Transform*& out) {
            const json& p = At(targets, key);
            // A limb missing from the data gets no object, and its field in the holder stays as it
            // was.
            if (!p.is_array()) return;
            const Vec3 v = V3(p);
            bh::GameObject& o = s.CreateObject(key, &m->transform());
            // The front looks towards -Z, so z in the data is 0 on the face and negative towards
            // the customer. With a depth of 0.9, a z of -0.1 lands at -0.45 - 0.1 = -0.55.
            o.transform().localPosition({v.x, v.y, -front + v.z});
            out = &o.transform();
        };
        place("rightHand", holder.rightHandTarget);
        place("leftHand", holder.leftHandTarget);
        place("rightFoot", holder.rightFootTarget);
        place("leftFoot", holder.leftFootTarget);
    }
}

// Takes the whole document rather than one section, because the street and the walkers are
// separate top-level entries.
void Walkers(bh::Scene& s, const json& data, NPCsManager& npcs, const Look& look) {
    const json& street = At(data, "street");
    if (street.is_object())
        Solid(s, "Street", nullptr, V3(At(street, "position")), V3(At(street, "size"), {30.f, 0.1f, 3.f}),
              Paint("Street", Html(At(street, "color"), bh::Color::Gray())));
    int i = 0;
    for (const auto& w : At(data, "walkers")) {
        const Vec3 from = V3(At(w, "from"));
        bh::Animator& a = Figure(s, "Walker" + std::to_string(i++), nullptr, from, 0.f,
                                 Html(At(w, "shirt"), bh::Color::Gray()), look);
        auto& stroll = a.gameObject().AddComponent<Stroller>();
        stroll.from = from;
        stroll.to = V3(At(w, "to"));
        stroll.speed = Num(w, "speed", stroll.speed);
        // Nothing here sets "Walk", so a walker stands at its start until its animator gets that
        // flag.
        npcs.WalkingNPCs.push_back(&a);
    }
}

// Everything visible hangs under the inner object, so switching that one object shows or hides
// floor, ropes, fighters and spectators together. The outer object only carries the position and
// stays active.
void Ring(bh::Scene& s, const json& ring, NPCsManager& npcs, const Look& look) {
    if (!ring.is_object()) return;
    bh::GameObject& root = s.CreateObject("FightingRingArea");
    root.transform().position(V3(At(ring, "position")));
    const Vec3 size = V3(At(ring, "size"), {3.f, 0.35f, 3.f});
    bh::GameObject& shown = s.CreateObject("FightingRing", &root.transform());
    bh::Transform* r = &shown.transform();
    Solid(s, "RingFloor", r, {0.f, size.y * 0.5f, 0.f}, size, Paint("Ring", Html(At(ring, "color"))));
    auto rope = Paint("Rope", Html(At(ring, "ropeColor")));
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along X at the +Z and -Z edges, sides 2 and 3 along Z at the +X and -X
        // edges. With the default size the ropes hang at 0.35 + 0.9 = 1.25 m.
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.f : -1.f;
        const Vec3 at = alongX ? Vec3(0.f, size.y + 0.9f, sign * size.z * 0.5f)
                               : Vec3(sign * size.x * 0.5f, size.y + 0.9f, 0.f);
        Solid(s, "Rope", r, at, alongX ? Vec3(size.x, 0.05f, 0.05f) : Vec3(0.05f, 0.05f, size.z), rope);
    }
    const auto fighter = [&](const char* key, const char* name) {
        const json& f = At(ring, key);
        // Fighters stand on top of the ring floor, at size.y; the cheering figures below use
        // height 0, on the ground around it.
        return &Figure(s, name, r, OnFloor(At(f, "at"), size.y), Num(f, "yaw", 0.f),
                       Html(At(f, "shirt"), bh::Color::Red()), look);
    };
    npcs.fightingNPCA = fighter("fighterA", "FighterA");
    npcs.fightingNPCB = fighter("fighterB", "FighterB");
    int i = 0;
    for (const auto& c : At(ring, "cheering"))
        npcs.CheeringNPCs.push_back(&Figure(s, "Cheering" + std::to_string(i++), r, OnFloor(At(c, "at")),
                                            Num(c, "yaw", 0.f), Html(At(c, "shirt"), bh::Color::Gray()),
                                            look));
    npcs.FightingRing = &shown;
    shown.SetActive(false);
}

// The handler sits on the root, which stays active; only the dancers are hidden, so floor and
// lamps remain visible between club nights.
void Club(bh::Scene& s, const json& club, const Look& look) {
    if (!club.is_object()) return;
    bh::GameObject& root = s.CreateObject("Club");
    root.transform().position(V3(At(club, "position")));
    auto& handler = root.AddComponent<ClubHandler>();
    handler.colorChangeSpeed = Num(club, "colorChangeSpeed", handler.colorChangeSpeed);
    // One light material shared by the dance floor and the lamps over it, so they change colour together.
    handler.mat = Paint("ClubLight", ClubHandler::kRestColor);
    handler.mat->SetColor(ClubHandler::kEmissionProperty, ClubHandler::kRestColor);
    const Vec3 floor = V3(At(club, "floorSize"), {3.f, 0.08f, 3.f});
    Solid(s, "DanceFloor", &root.transform(), {0.f, floor.y * 0.5f, 0.f}, floor, handler.mat);
    const float lamp = Num(club, "lampSize", 0.35f);
    // The lamps hang from a truss of brushed metal over the floor.
    auto truss = Paint("ClubTruss", bh::Color{0.25f, 0.25f, 0.28f, 1.f});
    truss->SetTexture("_MainTex", "surface/metal");
    std::vector<float> rows;  // one bar for the lamps of each row
    for (const auto& p : At(club, "lamps")) {
        const Vec3 at = V3(p);
        Solid(s, "ClubLamp", &root.transform(), at, Vec3(lamp), handler.mat, bh::MeshRenderer::Mesh::Sphere);
        // The rod starts at the top of the lamp and ends just inside the bar. For a 0.35 m lamp it
        // spans 0.175 to 0.475 above the lamp's centre, and the bar spans 0.465 to 0.545.
        Solid(s, "ClubLampRod", &root.transform(), at + Vec3(0.f, 0.5f * lamp + 0.15f, 0.f),
              {0.05f, 0.3f, 0.05f}, truss, bh::MeshRenderer::Mesh::Cylinder);
        // Lamps share a bar only when their z values are exactly equal, so a row must repeat the
        // same number in the data. The bar's height comes from the first lamp of its row.
        if (std::find(rows.begin(), rows.end(), at.z) != rows.end()) continue;
        rows.push_back(at.z);
        Solid(s, "ClubTruss", &root.transform(), {0.f, at.y + 0.5f * lamp + 0.33f, at.z},
              {floor.x + 0.4f, 0.08f, 0.08f}, truss);
    }
    bh::GameObject& dancers = s.CreateObject("DancingNPCs", &root.transform());
    int i = 0;
    for (const auto& d : At(club, "dancers")) {
        bh::Animator& a =
            Figure(s, "Dancer" + std::to_string(i++), &dancers.transform(), OnFloor(At(d, "at"), floor.y),
                   Num(d, "yaw", 0.f), Html(At(d, "shirt"), bh::Color::Gray()), look);
        (Flag(d, "male", true) ? handler.MaleDancerNPC : handler.FemaleDancerNPC).push_back(&a);
    }
    handler.DancingNPCs = &dancers;
    dancers.SetActive(false);
}

// Turns each entry into a clock event. The clock has to exist by now; without one, the error is
// logged and no event is added.
void Events(bh::Scene& s, const json& events) {
    TimeManager* clock = s.FindObjectOfType<TimeManager>(true);
    if (!clock) {
        bh::Log::Error("the venue has no day clock for the ring's and the club's events");
        return;
    }
    for (const auto& e : events) {
        EventInfo info;
        info.eventName = Str(e, "eventName");
        info.Time = Num(e, "Time", 0.f);
        const std::string action = Str(e, "action");
        // The ring and the club are reached when the event fires: they exist once the scene has started.
        if (action == "startFightingRing")
            info.Event.push_back([] {
                // The callbacks capture nothing and test the instance when they run, so an event
                // without its handler does nothing.
                if (NPCsManager::instance) NPCsManager::instance->startFightingRing();
            });
        else if (action == "stopFightingRing")
            info.Event.push_back([] {
                if (NPCsManager::instance) NPCsManager::instance->stopFightingRing();
            });
        else if (action == "StartClub")
            info.Event.push_back([] {
                if (ClubHandler::instance) ClubHandler::instance->StartClub();
            });
        else if (action == "CloseClub")
            info.Event.push_back([] {
                if (ClubHandler::instance) ClubHandler::instance->CloseClub();
            });
        else {
            bh::Log::Error("the crowd has no action named \"{}\"", action);
            // An unknown action drops the whole entry, so the clock gets no event with an empty
            // callback list.
            continue;
        }
        clock->events.push_back(std::move(info));
    }
}

}  // namespace

// Each value missing from the data keeps the default of FigureAnimation. The file is loaded on
// every call, so fetch the tuning once and reuse it for many figures.
FigureAnimation CustomerAnimation() {
    const json data = LoadJson("crowd.json");
    const json& idle = At(data, "idle");
    FigureAnimation t;
    t.minIdleTime = Num(idle, "minIdleTime", t.minIdleTime);
    t.maxIdleTime = Num(idle, "maxIdleTime", t.maxIdleTime);
    t.variantDuration = Num(idle, "variantDuration", t.variantDuration);
    // Unlike the idle times, this weight is read from the top level of the document.
    t.ikWeight = Num(data, "ikWeight", t.ikWeight);
    return t;
}

// Adds both components without looking for existing ones, so call it once per figure.
void AnimateFigure(bh::GameObject& figure, const FigureAnimation& tuning) {
    auto& idle = figure.AddComponent<IdleAnimationHandler>();
    idle.minIdleTime = tuning.minIdleTime;
    idle.maxIdleTime = tuning.maxIdleTime;
    idle.variantDuration = tuning.variantDuration;
    figure.AddComponent<IKMovement>().ikWeight = tuning.ikWeight;
}

void BuildCrowd(bh::Scene& s, GymManager& venue) {
    const json data = LoadJson("crowd.json");
    // Walks the machines already registered in the venue; a station added later gets no limb
    // targets.
    LimbTargets(s, At(data, "limbTargets"), venue);
    const json& figure = At(data, "figure");
    Look look;
    look.height = Num(figure, "height", look.height);
    look.skin = Html(At(figure, "skin"), look.skin);
    look.trousers = Html(At(figure, "trousers"), look.trousers);
    // The manager must exist before the walkers and the ring, which fill its lists and fields.
    auto& npcs = s.CreateObject("NPCsManager").AddComponent<NPCsManager>();
    Walkers(s, data, npcs, look);
    Ring(s, At(data, "ring"), npcs, look);
    Club(s, At(data, "club"), look);
    Events(s, At(data, "events"));
}

}  // namespace brass::content
