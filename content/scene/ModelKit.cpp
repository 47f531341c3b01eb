/*
 * Turns boxes, lathed profiles, ellipsoids and extruded outlines into vertices and triangle
 * indices appended to one shared mesh. Each shape method works out positions, normals and texture
 * coordinates in metres, and hands them to Vertex, which applies the current transform and returns
 * an index for Triangle. Transforms must therefore be pushed before the shapes they place, and
 * popped afterwards. FitUnitBox comes last, once per mesh, because the bevel and side limits here
 * are in metres.
 */
#include "content/scene/ModelKit.h"

#include <algorithm>
#include <cmath>

namespace brass::content {

using bh::Mat4;
using bh::Vec2;
using bh::Vec3;

namespace {
constexpr float kTau = 6.28318530718f;
// The kit stays low-poly: a software renderer shades every vertex on one thread.
constexpr float kMinBevel = 0.018f;  // [m]
// Caps the caller's count as well: Lathe's default of 16 comes out as 12 at most, and Sphere stops
// two lower.
constexpr int kMaxSegments = 12;
constexpr int kMinSegments = 5;
constexpr float kSidesPerMetre = 60.f;  // a part 10 cm across gets 6 sides
constexpr int kMaxRings = 5;
}  // namespace

Finish Painted(float shade) { return Finish{bh::Color{shade, shade, shade, 1.f}, 1.f, 0.f}; }
Finish Fixed(bh::Color c) { return Finish{c, 0.f, 0.f}; }
Finish Glowing(bh::Color c, float glow) { return Finish{c, 0.f, glow}; }
// Paint stays 0 here because the two shares end up in one vertex field, where Vertex lets skin
// win.
Finish Skin(float shade) { return Finish{bh::Color{shade, shade, shade, 1.f}, 0.f, 0.f, 1.f}; }

// Each entry already holds the product of those below it, so Vertex reads just the top one. The
// newest matrix acts on a point first: push a move, then a turn, and the shape is turned in place
// before it is moved.
void KitBuilder::Push(const Mat4& m) { stack_.push_back(stack_.empty() ? m : stack_.back() * m); }
void KitBuilder::Pop() {
    if (!stack_.empty()) stack_.pop_back();
}

std::uint32_t KitBuilder::Vertex(Vec3 p, Vec3 n, Vec2 uv, const Finish& f) {
    if (!stack_.empty()) {
        const Mat4& m = stack_.back();
        p = Vec3(m * glm::vec4(p, 1.f));
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale. It
        // needs an invertible matrix, so a pushed transform must not flatten an axis to zero.
        n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * n);
    }
    // A skin share is stored negated in the paint field: skin 1 becomes -1, while a painted part
    // keeps its 0 to 1 value. The sign is what tells the two apart.
    out_.vertices.push_back(KitVertex{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, f.colour.r, f.colour.g,
                                      f.colour.b, f.skin > 0.f ? -f.skin : f.paint, f.glow});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
}

void KitBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out_.indices.push_back(a);
    out_.indices.push_back(b);
    out_.indices.push_back(c);
}

void KitBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& f) {
    // The cross product of the diagonals gives the normal, so corner order picks the side it
    // faces: (0,0,0), (1,0,0), (1,1,0), (0,1,0) faces +Z, and the reverse order -Z. A quad without
    // area gets an up normal, as normalizing zero would give NaN.
    const Vec3 across = glm::cross(c - a, d - b);
    const Vec3 n = glm::length(across) > 0.f ? glm::normalize(across) : Vec3(0.f, 1.f, 0.f);
    const std::uint32_t i = Vertex(a, n, {0.f, 0.f}, f), j = Vertex(b, n, {1.f, 0.f}, f);
    const std::uint32_t k = Vertex(c, n, {1.f, 1.f}, f), l = Vertex(d, n, {0.f, 1.f}, f);
    Triangle(i, j, k);
    Triangle(i, k, l);
}

void KitBuilder::Box(Vec3 centre, Vec3 size, float bevel, const Finish& f) {
    // Each face is a 4 x 4 grid whose outer ring bends round the edges: every point sits on the inner box
    // grown by the bevel along its own normal, so edges and corners come out rounded.
    const Vec3 h = size * 0.5f;
    // A bevel too small to catch the light is left off: square edges cost a sixth of the vertices.
    float b = std::clamp(bevel, 0.f, 0.49f * std::min(std::min(size.x, size.y), size.z));
    if (b < kMinBevel) b = 0.f;
    const Vec3 inner = h - Vec3(b);
    if (b <= 0.f) {
        // Square edges: four corners a face.
        for (int axis = 0; axis < 3; ++axis)
            for (int sign : {-1, 1}) {
                const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                Vec3 n(0.f);
                n[axis] = static_cast<float>(sign);
                std::uint32_t idx[4];
                const float us[4] = {-1.f, 1.f, 1.f, -1.f}, vs[4] = {-1.f, -1.f, 1.f, 1.f};
                for (int c = 0; c < 4; ++c) {
                    Vec3 p(0.f);
                    p[axis] = static_cast<float>(sign) * h[axis];
                    p[ua] = us[c] * h[ua];
                    p[va] = vs[c] * h[va];
                    idx[c] = Vertex(centre + p, n, {0.5f + 0.5f * us[c], 0.5f + 0.5f * vs[c]}, f);
                }
                Triangle(idx[0], idx[1], idx[2]);
                Triangle(idx[0], idx[2], idx[3]);
            }
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {-1, 1}) {
            // Taking the other two axes in cyclic order makes u cross v point along +axis, which
            // the winding choice below relies on.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const float uc[4] = {-h[ua], -inner[ua], inner[ua], h[ua]};
            const float vc[4] = {-h[va], -inner[va], inner[va], h[va]};
            std::uint32_t idx[4][4];
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    Vec3 p(0.f);
                    p[axis] = static_cast<float>(sign) * h[axis];
                    p[ua] = uc[i];
                    p[va] = vc[j];
                    // The nearest point of the inner box. With h 0.5 and b 0.1, the grid corner
                    // (0.5, 0.5, 0.5) has its core at 0.4 on each axis and lands at about 0.458,
                    // while (0.5, 0.4, 0.4) stays put. Neighbouring faces compute the same point
                    // and normal along a shared edge, so they meet without a gap or crease.
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 n = p - core;
                    const float len = glm::length(n);
                    n = len > 1e-6f ? n / len : Vec3(0.f);
                    if (len <= 1e-6f) n[axis] = static_cast<float>(sign);
                    const Vec3 at = b > 0.f ? core + n * b : p;
                    // Measured on the flat grid, before rounding, so the texture still spans 0 to
                    // 1 across the face.
                    const Vec2 uv{(uc[i] + h[ua]) / std::max(size[ua], 1e-4f),
                                  (vc[j] + h[va]) / std::max(size[va], 1e-4f)};
                    idx[i][j] = Vertex(centre + at, n, uv, f);
                }
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const std::uint32_t a = idx[i][j], c = idx[i + 1][j], d = idx[i + 1][j + 1],
                                        e = idx[i][j + 1];
                    // The index order flips on the negative side so that both faces wind outwards.
                    if (sign > 0) {
                        Triangle(a, c, d);
                        Triangle(a, d, e);
                    } else {
                        Triangle(a, d, c);
                        Triangle(a, e, d);
                    }
                }
        }
    }
}

void KitBuilder::Lathe(const std::vector<Vec2>& profile, Vec3 base, const Finish& f, int segments) {
    // Small parts get fewer sides: nobody counts the facets of a button.
    float widest = 0.f;
    // This is a radius, not a width: 0.25 m asks for 15 sides and is cut to 12, 0.05 m asks for 3
    // and is raised to 5.
    for (Vec2 p : profile) widest = std::max(widest, p.x);
    segments =
        std::clamp(std::min(segments, static_cast<int>(widest * kSidesPerMetre)), kMinSegments, kMaxSegments);
    // Written as k + 1 < size because size() - 1 would wrap round on an empty profile. Fewer than
    // two points add nothing.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 a = profile[k], b = profile[k + 1];
        const Vec2 d = b - a;
        // Repeated points have no direction to normalize. Cylinder counts on this skip: with no
        // rounding, its last two rim points coincide.
        if (glm::length(d) < 1e-6f) continue;
        // The stretch's outward normal in the (radius, height) plane.
        const Vec2 n2 = glm::normalize(Vec2(d.y, -d.x));
        const std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
        // One column more than there are sides: the last repeats the first position with t = 1, so
        // the texture doesn't run backwards across the seam. Stretches share no vertices, which
        // keeps the crease between them sharp.
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float ang = t * kTau;
            const float c = std::cos(ang), sn = std::sin(ang);
            const Vec3 n{n2.x * c, n2.y, n2.x * sn};
            Vertex(base + Vec3(a.x * c, a.y, a.x * sn), n, {t, a.y}, f);
            Vertex(base + Vec3(b.x * c, b.y, b.x * sn), n, {t, b.y}, f);
        }
        for (int s = 0; s < segments; ++s) {
            // Vertices alternate lower, upper, so i0 + 2 and i0 + 3 are the next column. Where the
            // profile touches the axis, one triangle of the pair has no area.
            const std::uint32_t i0 = first + static_cast<std::uint32_t>(2 * s);
            Triangle(i0, i0 + 1, i0 + 3);
            Triangle(i0, i0 + 3, i0 + 2);
        }
    }
}

void KitBuilder::Cylinder(Vec3 base, float radius, float height, const Finish& f, int segments, float round) {
    round = std::clamp(round, 0.f, std::min(radius, height) * 0.5f);
    std::vector<Vec2> p{{0.f, 0.f}, {radius, 0.f}, {radius, height - round}};
    // 0.3 approximates 1 - cos 45°, the middle of a quarter circle. Radius 0.2, height 0.5 and
    // round 0.04 give rim points (0.2, 0.46), (0.188, 0.488) and (0.16, 0.5).
    if (round > 0.f) p.push_back({radius - round * 0.3f, height - round * 0.3f});
    p.push_back({radius - round, height});
    p.push_back({0.f, height});
    Lathe(p, base, f, segments);
}

void KitBuilder::Sphere(Vec3 centre, Vec3 radii, const Finish& f, int segments, int rings) {
    const float widest = std::max(std::max(radii.x, radii.y), radii.z);
    segments = std::clamp(std::min(segments, static_cast<int>(widest * kSidesPerMetre)), kMinSegments,
                          kMaxSegments - 2);
    // Rings follow the reduced side count: a largest radius of 0.1 m gives 6 sides and 4 rings,
    // hence 7 x 5 = 35 vertices.
    rings = std::clamp(std::min(rings, segments / 2 + 1), 2, kMaxRings);
    const std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * kTau * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float th = u * kTau;
            const Vec3 unit{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
            // Dividing by the radii gives the true normal of a stretched sphere, so no radius may
            // be zero.
            Vertex(centre + unit * radii, glm::normalize(unit / radii), {u, v}, f);
        }
    }
    // The stride between rings counts the doubled seam column; using segments alone would skew the
    // faces.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            Triangle(a, a + row, a + row + 1);
            Triangle(a, a + row + 1, a + 1);
        }
}

void KitBuilder::Extrude(const std::vector<Vec2>& outline, float depth, const Finish& f) {
    if (outline.size() < 3) return;
    Vec2 mid(0.f);
    Vec2 lo(1e9f), hi(-1e9f);
    for (Vec2 p : outline) {
        mid += p;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // This is the average of the corners, so points crowded on one side pull it that way. The cap
    // fans need every edge to be visible from it.
    mid /= static_cast<float>(outline.size());
    // The floor keeps the texture coordinates finite when the outline has no width or height.
    const Vec2 span = glm::max(hi - lo, Vec2(1e-4f));
    const float z = depth * 0.5f;
    const auto n = static_cast<std::uint32_t>(outline.size());
    // Front (-Z) and back (+Z) caps as fans about the centroid.
    for (int side : {-1, 1}) {
        const Vec3 normal{0.f, 0.f, static_cast<float>(side)};
        const float at = static_cast<float>(side) * z;
        const std::uint32_t c = Vertex({mid.x, mid.y, at}, normal, (mid - lo) / span, f);
        const std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
        for (Vec2 p : outline) Vertex({p.x, p.y, at}, normal, (p - lo) / span, f);
        for (std::uint32_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so the outline needn't repeat its
            // start.
            const std::uint32_t a = first + i, b = first + (i + 1) % n;
            if (side < 0)
                Triangle(c, a, b);
            else
                Triangle(c, b, a);
        }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 d = b - a;
        if (glm::length(d) < 1e-6f) continue;
        const Vec2 e = glm::normalize(Vec2(d.y, -d.x));
        const Vec3 normal{e.x, e.y, 0.f};
        // Walls get vertices of their own, since sharing the caps' would blend the normals over
        // the edge. A four-cornered outline makes 2 x 5 + 4 x 4 = 26 vertices.
        const std::uint32_t v0 = Vertex({a.x, a.y, -z}, normal, {0.f, 0.f}, f);
        const std::uint32_t v1 = Vertex({b.x, b.y, -z}, normal, {1.f, 0.f}, f);
        const std::uint32_t v2 = Vertex({b.x, b.y, z}, normal, {1.f, 1.f}, f);
        const std::uint32_t v3 = Vertex({a.x, a.y, z}, normal, {0.f, 1.f}, f);
        Triangle(v0, v1, v2);
        Triangle(v0, v2, v3);
    }
}

void FitUnitBox(KitMesh& mesh, Vec3 size) {
    // Keeps a flat object, with a size of 0 on some axis, from dividing by zero.
    const Vec3 s = glm::max(size, Vec3(1e-4f));
    for (KitVertex& v : mesh.vertices) {
        v.px /= s.x;
        v.py /= s.y;
        v.pz /= s.z;
        // Normals go the inverse way, so the object's scale puts them back.
        const Vec3 n = glm::normalize(Vec3(v.nx * s.x, v.ny * s.y, v.nz * s.z));
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }
}

}  // namespace brass::content
