#include "content/hud/Licences.h"

#include <memory>
#include <string>

#include "content/data/ContentData.h"
#include "content/scene/Builders.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/base/Log.h"
#include "platform/render/MeshRenderer.h"

namespace brass::content {
namespace {

using bh::Vec3;
using nlohmann::json;

/// The timeline's one track: a stand-in of the wall sinks into the floor as the timeline runs, and is gone
/// when it ends.
class SinkingWall : public bh::Component {
public:
    bh::PlayableDirector* director = nullptr;
    bh::GameObject* wall = nullptr;  // the stand-in, a child
    Vec3 top{0.f};                   // [m, local] where the stand-in starts
    float depth = 0.f;               // [m] how far it sinks

    void Update() override {
        if (!director || !wall) return;
        const float length = director->duration > 0.f ? director->duration : 1.f;
        const float done = director->time() / length;
        wall->SetActive(done < 1.f);
        wall->transform().localPosition(top - Vec3(0.f, depth * done, 0.f));
    }
};

/// A timeline over `wall`: shown, it plays for `seconds`, and a copy of the wall sinks out of sight.
bh::GameObject& WallTimeline(bh::Scene& s, const char* name, const bh::GameObject* wall, float seconds) {
    bh::GameObject& timeline = s.CreateObject(name);
    auto& director = timeline.AddComponent<bh::PlayableDirector>();
    director.duration = seconds;
    director.playOnAwake = true;
    if (wall) {
        const bh::Transform& w = wall->transform();
        timeline.transform().position(w.position());
        const Vec3 size = w.localScale();
        const auto* look = wall->GetComponent<bh::MeshRenderer>();
        auto paint = look && look->material() ? look->material() : Paint("Wall", bh::Color::White());
        bh::GameObject& standIn =
            Solid(s, std::string(name) + "Wall", &timeline.transform(), Vec3(0.f), size, paint);
        // It sinks looking like the wall it stands in for.
        if (look) standIn.GetComponent<bh::MeshRenderer>()->model = look->model;
        auto& track = timeline.AddComponent<SinkingWall>();
        track.director = &director;
        track.wall = &standIn;
        track.depth = size.y;
    } else {
        bh::Log::Error("the timeline {} has no wall to take away", name);
    }
    timeline.SetActive(false);
    return timeline;
}

/// Pre-placed mess from the templates, one piece per place, the templates taken in turn.
void Place(bh::Scene& s, bh::Transform& under, const std::vector<bh::Prefab>& templates, const json& places,
           bool floor, std::vector<bh::Ref<bh::GameObject>>& out) {
    if (templates.empty()) {
        if (!places.empty()) bh::Log::Error("the expansion's mess has no template for some of its pieces");
        return;
    }
    std::size_t next = 0;
    for (const auto& p : places) {
        // Floor pieces give x and z; a smell gives its height as well.
        const Vec3 at =
            floor ? Vec3(p.size() > 0 ? p[0].get<float>() : 0.f, 0.f, p.size() > 1 ? p[1].get<float>() : 0.f)
                  : V3(p);
        out.emplace_back(s.Instantiate(templates[next++ % templates.size()], at, bh::QuatIdentity(), &under));
    }
}

}  // namespace

void BuildLicenceEffects(bh::Scene& s, GymManager& gm, const GarbageHandler& mess) {
    const json data = LoadJson("licences.json");
    const json& expansion = At(data, "expansion");
    gm.GymExpansionTimeline =
        &WallTimeline(s, "GymExpansionTimeline", gm.GymWall, Num(expansion, "timelineSeconds", 3.f));
    gm.PoolExpansionTimeline =
        &WallTimeline(s, "PoolExpansionTimeline", gm.PoolWall, Num(At(data, "pool"), "timelineSeconds", 3.f));

    // The expansion hall is opened with mess in it: it lies there hidden until the licence shows it. Not
    // saved as pieces: once shown it counts on the hygiene meter like any mess, so a restart re-creates what
    // is left of it through the meter, and the pre-placed pieces stay hidden for good.
    bh::GameObject& garbage = s.CreateObject("ExpansionGarbage");
    Place(s, garbage.transform(), mess.dirtPrefabs, At(expansion, "dirts"), true, gm.expansionDirts);
    Place(s, garbage.transform(), mess.smellPrefabs, At(expansion, "smells"), false, gm.expansionSmells);
    Place(s, garbage.transform(), mess.garbagePrefabs, At(expansion, "trash"), true, gm.expansionTrash);
    garbage.SetActive(false);
    gm.ExpansionGarbage = &garbage;
}

}  // namespace brass::content
