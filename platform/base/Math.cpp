/*
 * Converts between Euler angles, quaternions and directions, and supplies small interpolation and
 * wrapping helpers. QuatFromEuler and EulerFromQuat share one order, yaw * pitch * roll, and must
 * change together or angles will not survive the round trip. The functions keep no state, and
 * those that build or blend rotations normalise their result.
 */
#include "platform/base/Math.h"

#include <cmath>

namespace bh {
namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    // -0 and values a hair below 360 from rounding read as 0.
    if (d >= 359.9999f || d == 0.f) d = 0.f;
    return d;
}
}  // namespace

Quat QuatIdentity() { return Quat(1.f, 0.f, 0.f, 0.f); }

Quat QuatFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y = 0.f;
    float z = 0.f;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart. Roll is then left at 0 and yaw takes the combined turn: pitch 90, yaw 30, roll
    // 10 reads back as 90, 20, 0.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return QuatIdentity();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // An `up` parallel to `forward` gives a zero cross product, which cannot be normalised; other
    // axes stand in until one works.
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
    if (glm::length(r) < 1e-6f) r = kRight;
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

float Repeat(float v, float length) {
    float r = std::fmod(v, length);
    if (r < 0.f) r += length;
    return r;
}

float Angle(const Quat& a, const Quat& b) {
    // atan2 of the difference rotation keeps precision for small angles, where acos of a dot product does
    // not.
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float v = glm::length(Vec3(d.x, d.y, d.z));
    // q and -q are the same rotation, so the sign of w is dropped and the result stays within 0 to
    // 180.
    return glm::degrees(2.f * std::atan2(v, std::fabs(d.w)));
}

}  // namespace bh
