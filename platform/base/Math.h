#pragma once
// Vectors and rotations. Y is up, Z is forward, X is right; Euler angles are degrees, applied Z, then X, then
// Y (roll, pitch, yaw), so a yaw of 90 turns forward (0, 0, 1) into right (1, 0, 0).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

Quat QuatIdentity();
/// The rotation of Euler angles in degrees (Z, then X, then Y).
Quat QuatFromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), that give back `q`.
Vec3 EulerFromQuat(const Quat& q);
/// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Shortest-path spherical interpolation, t not clamped.
Quat Slerp(const Quat& a, const Quat& b, float t);
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Clamp01(float v);
/// Floating-point remainder with the sign of the divisor (so -1 mod 24 is 23).
float Repeat(float v, float length);
/// The angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

}  // namespace bh
