/*
 * Turns a camera's transform and lens fields into view and projection matrices, and viewport
 * points back into world rays. Rays and the orthographic projection take their extents from one
 * helper, so they agree on the frame. Viewport coordinates run from 0 to 1 across the view, with
 * (0.5, 0.5) on its axis.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {
// The half extents of the view at unit distance (perspective) or of the box (orthographic).
Vec2 HalfExtents(const Camera& c) {
    // The field of view is vertical: 90 degrees gives tan(45°) = 1, and aspect 2 then gives a half
    // width of 2.
    const float halfHeight =
        c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfHeight * c.aspect, halfHeight};
}

Camera* MainIn(const Scene* scene) {
    if (!scene) return nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}
}  // namespace

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Leaves out the transform's scale, so a scaled object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const Vec2 h = HalfExtents(*this);
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToWorldDirection(Vec2 viewportPoint) const {
    const Quat rot = transform().rotation();
    if (orthographic) return glm::normalize(rot * kForward);
    const Vec2 h = HalfExtents(*this);
    // A viewport x of 0.75 becomes 0.5, half way from the centre to the +x edge; z is 1 because
    // the extents hold at unit distance.
    const Vec3 local{(viewportPoint.x * 2.f - 1.f) * h.x, (viewportPoint.y * 2.f - 1.f) * h.y, 1.f};
    return glm::normalize(rot * local);
}

Camera::Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Transform& t = transform();
    const Quat rot = t.rotation();
    const Vec2 h = HalfExtents(*this);
    const Vec2 ndc{viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f};
    // Perspective: the point of the near plane under the viewport point; orthographic: the box's near face.
    const Vec2 offset = orthographic ? ndc * h : ndc * h * nearClipPlane;
    // The ray starts on the near plane, so distances along it are not measured from the camera
    // position.
    const Vec3 local{offset.x, offset.y, nearClipPlane};
    return {t.position() + rot * local, ScreenToWorldDirection(viewport)};
}

Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // The persistent scene is searched only when the active one yields no enabled, tagged camera.
    if (Camera* c = MainIn(e->scenes().activeScene())) return c;
    return MainIn(&e->scenes().persistentScene());
}

}  // namespace bh
