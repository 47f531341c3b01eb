#pragma once
// What the camera cannot see is not drawn, and what it sees small is drawn with fewer faces: a software
// renderer shades every vertex of every draw on one thread, on screen or not.
#include <array>

#include "platform/base/Math.h"

namespace brass::desktop {

/// The six planes bounding what `viewProj` shows, each (normal, offset) with the inside where
/// dot(normal, p) + offset >= 0, the normals of unit length.
struct ViewVolume {
    std::array<glm::vec4, 6> planes{};
};
ViewVolume ViewVolumeOf(const bh::Mat4& viewProj);

/// A sphere that lies wholly outside one of the planes: nothing of it can show.
bool OutsideView(const ViewVolume& view, bh::Vec3 centre, float radius);

/// [radius / distance] below which a round primitive is drawn with kFarSegments around: about 25 pixels
/// across on a 720-pixel-high view.
inline constexpr float kFarRoundShare = 0.035f;
inline constexpr int kFarSegments = 12;
/// Whether a round thing of `radius` at `distance` [m] is seen small enough for the far mesh.
inline bool SeenSmall(float radius, float distance) { return radius < kFarRoundShare * distance; }

}  // namespace brass::desktop
