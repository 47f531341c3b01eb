#pragma once
// A view into the world. The camera looks along +Z of its transform with +Y up and +X to the right: view
// space is left-handed (x right, y up, z into the screen), the same axes as the world. The projection maps
// the view frustum to clip space with depth -1 at the near plane and +1 at the far plane (the OpenGL range);
// scale of the transform is ignored.
#include "platform/base/Math.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  ///< [degrees] vertical, perspective only
    float nearClipPlane = 0.1f;
    float farClipPlane = 200.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  ///< half the view's height in world units, orthographic only
    float aspect = 16.f / 9.f;     ///< width / height
    int depth = 0;                 ///< cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

    /// World to view space: the inverse of the transform's world position and rotation.
    Mat4 ViewMatrix() const;
    /// View to clip space (see above).
    Mat4 ProjectionMatrix() const;

    /// The world direction (unit length) through a viewport point: (0, 0) bottom-left, (1, 1) top-right,
    /// (0.5, 0.5) the transform's forward. Orthographic cameras give the forward everywhere.
    Vec3 ScreenToWorldDirection(Vec2 viewportPoint) const;

    struct Ray {
        Vec3 origin;
        Vec3 direction;  ///< unit length
    };
    /// The ray through a viewport point, starting on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;

    /// The enabled camera on an active object tagged "MainCamera": the first found in the current engine's
    /// active scene, then among the objects kept across loads; null when there is none.
    static Camera* main();

    static constexpr const char* kMainCameraTag = "MainCamera";
};

}  // namespace bh
