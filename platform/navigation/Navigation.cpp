/*
 * Forwards each static call to the navigation world of the current engine. Build makes that world
 * if there is none yet; the other calls only look it up and answer false, 0 or default settings
 * when it is missing.
 */
#include "platform/navigation/Navigation.h"

#include "platform/base/Log.h"
#include "platform/navigation/NavWorld.h"
#include "platform/scene/Engine.h"

namespace bh {

bool Navigation::Build(Scene& scene, const NavMeshSettings& settings) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Navigation: Build needs an engine");
        return false;
    }
    return detail::NavWorld::Of(*engine)->Build(scene, settings);
}

bool Navigation::HasNavMesh() {
    auto w = detail::NavWorld::Current();
    return w && w->HasMesh();
}

bool Navigation::SamplePosition(Vec3 point, float maxDistance, Vec3& out) {
    auto w = detail::NavWorld::Current();
    return w && w->SamplePosition(point, maxDistance, out);
}

bool Navigation::MoveAlongSurface(Vec3 from, Vec3 to, Vec3& out) {
    auto w = detail::NavWorld::Current();
    return w && w->MoveAlongSurface(from, to, out);
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    // Cleared before the lookup, so that a false return for want of a world leaves no corners of
    // an earlier path behind.
    corners.clear();
    auto w = detail::NavWorld::Current();
    return w && w->CalculatePath(from, to, corners);
}

double Navigation::LastBuildMilliseconds() {
    auto w = detail::NavWorld::Current();
    return w ? w->LastBuildMilliseconds() : 0.0;
}

NavMeshSettings Navigation::CurrentSettings() {
    auto w = detail::NavWorld::Current();
    return w ? w->settings() : NavMeshSettings{};
}

}  // namespace bh
