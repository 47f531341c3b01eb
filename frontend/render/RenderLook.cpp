/*
 * Turns ids, colours, matrices and light directions into the plain numbers a renderer feeds its
 * shaders. Texture and sprite ids are hashed, so one id gives one look with no table to keep. A
 * ground shadow takes three steps: a footprint from a model matrix or a world box, then a blob
 * made from it or refused, then the matrix that lays a unit quad over the blob. SkyFor settles the
 * sky's colours and how much of sun, moon and stars shows, and WindowSky reads its result. The
 * functions keep no state and make no GL calls.
 */
#include "frontend/render/RenderLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace brass::desktop {

using bh::Mat4;
using bh::Vec2;
using bh::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The looks below are cut from this number's bits, so changing a constant here reshuffles the
// patterns and sprite shapes. Unsigned multiplication wraps on overflow, which the hash relies on.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A final mix, so ids that differ in their last letter differ in every field taken from the hash.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    return h;
}

// `text` is folded to lower case but `word` is not, so pass `word` in lower case.
bool Contains(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != text.end();
}

// A bright colour of `hue` in [0, 1).
Vec3 Hue(float hue) {
    // For hue 0 the fractions are (0, 2/3, 1/3), which become (2, 0, 0) and clamp to (1, 0, 0);
    // mixed three quarters from white that is (1, 0.25, 0.25), a soft red.
    const Vec3 k = glm::abs(glm::fract(Vec3(hue) + Vec3(0.f, 2.f / 3.f, 1.f / 3.f)) * 6.f - Vec3(3.f)) - 1.f;
    return glm::mix(Vec3(1.f), glm::clamp(k, 0.f, 1.f), 0.75f);
}

}  // namespace

Pattern PatternFor(std::string_view id) {
    Pattern p;
    if (id.empty()) return p;
    // Tested first, so "screen/black" returns before the glow for screens is set.
    if (Contains(id, "black")) {
        p.kind = PatternKind::Dark;
        p.tint = Vec3(0.03f);
        return p;
    }
    if (id == "surface/tiles") {
        p.kind = PatternKind::Tiles;
        p.frequency = kTilesPerFace;
        return p;
    }
    // "family/12": the family decides the look, the frame number moves it on.
    std::string_view family = id;
    int frame = 0;
    std::size_t digits = id.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(id[digits - 1]))) --digits;
    // "screen/Pacman/2" splits into family "screen/Pacman" and frame 2. Digits straight after a
    // letter, or an id of digits alone, are no frame number: the whole id is then hashed and the
    // frame stays 0.
    if (digits < id.size() && digits > 0 && (id[digits - 1] == '/' || id[digits - 1] == '_')) {
        family = id.substr(0, digits - 1);
        // At most six digits are read, so the number cannot overflow an int.
        for (std::size_t i = digits; i < id.size() && i < digits + 6; ++i) frame = frame * 10 + (id[i] - '0');
    }
    const std::uint32_t h = Hash(family);
    p.kind = static_cast<PatternKind>(1 + h % kPatternKinds);
    p.frequency = 3.f + static_cast<float>((h >> 4) % 6u);
    p.angle = static_cast<float>((h >> 8) % 8u) / 8.f * kPi;
    p.tint = Hue(static_cast<float>((h >> 12) % 360u) / 360.f);
    const float start = static_cast<float>((h >> 22) % 16u) / 16.f;
    // A frame moves the pattern a quarter repeat: from a start of 0.5, frame 3 gives 1.25, wrapped
    // to 0.25.
    p.phase = std::fmod(start + 0.25f * static_cast<float>(frame), 1.f);
    p.glow = family.substr(0, 6) == "screen" ? 0.7f : 0.f;
    return p;
}

SpriteShape SpriteShapeFor(std::string_view id) {
    if (id.empty()) return SpriteShape::Plain;
    for (std::string_view word : {"dirt", "stain", "spill", "mess", "blot", "puddle", "mud"})
        if (Contains(id, word)) return SpriteShape::Blot;
    // 2 to 6, Ring to Disc; Plain and Blot are kept for the cases above.
    return static_cast<SpriteShape>(2 + Hash(id) % 5u);
}

StainShades StainShadesFor(Vec3 colour) {
    StainShades s;
    s.body = glm::clamp(colour, Vec3(0.f), Vec3(1.f));
    s.rim = s.body * 0.25f;
    s.sheen = glm::mix(s.body, Vec3(1.f), 0.55f);
    return s;
}

float ContrastRatio(Vec3 a, Vec3 b) {
    const auto luminance = [](Vec3 c) {
        const auto linear = [](float v) {
            v = std::clamp(v, 0.f, 1.f);
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z);
    };
    const float la = luminance(a) + 0.05f, lb = luminance(b) + 0.05f;
    return std::max(la, lb) / std::min(la, lb);
}

Footprint FootprintOf(const Mat4& model, Vec3 localCentre, Vec3 localHalf) {
    Footprint f;
    f.centre = Vec3(model * glm::vec4(localCentre, 1.f));
    Vec3 axes[3];
    float vertical[3];
    float reach = 0.f;
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(model[i]);
        axes[i] = column * localHalf[i];
        const float length = glm::length(column);
        vertical[i] = length > 0.f ? std::abs(column.y) / length : 0.f;
        // Summing the three axes' vertical parts gives half the height of the turned box, however
        // it is tilted.
        reach += std::abs(axes[i].y);
    }
    // The axis that stands most upright is the height; the other two lie on the ground.
    const int up = static_cast<int>(std::max_element(vertical, vertical + 3) - vertical);
    const Vec3 u = axes[(up + 1) % 3], v = axes[(up + 2) % 3];
    f.halfU = {u.x, u.z};
    f.halfV = {v.x, v.z};
    f.bottom = f.centre.y - reach;
    f.top = f.centre.y + reach;
    return f;
}

Footprint RoundFootprint(Vec3 min, Vec3 max) {
    Footprint f;
    f.centre = 0.5f * (min + max);
    const float r = 0.5f * std::max(max.x - min.x, max.z - min.z);
    f.halfU = {r, 0.f};
    f.halfV = {0.f, r};
    f.bottom = min.y;
    f.top = max.y;
    return f;
}

std::optional<Blob> BlobShadowFor(const Footprint& f, float shadowStrength) {
    if (shadowStrength <= 0.f) return std::nullopt;
    if (f.top < 0.03f) return std::nullopt;  // flat on the floor, or under it
    const float lu = glm::length(f.halfU), lv = glm::length(f.halfV);
    // The lower bound also keeps the divisions by lu and lv below away from zero.
    if (2.f * std::max(lu, lv) > kBlobMaxSpan || std::min(lu, lv) < 0.03f) return std::nullopt;
    const float height = std::max(f.bottom, 0.f);
    if (height >= kBlobMaxHeight) return std::nullopt;
    Blob b;
    // At full strength, a thing hanging at 1.25 m, half of kBlobMaxHeight, gets 0.75 * 0.5 =
    // 0.375.
    b.darkness = std::min(shadowStrength, 1.f) * 0.75f * (1.f - height / kBlobMaxHeight);
    if (b.darkness < 0.01f) return std::nullopt;
    // Soft edges reach a little past the thing, more the higher it hangs.
    const float spread = 1.25f + 0.25f * height;
    b.halfU = f.halfU * spread + f.halfU / lu * 0.1f;
    b.halfV = f.halfV * spread + f.halfV / lv * 0.1f;
    b.centre = {f.centre.x, kBlobHeight, f.centre.z};
    return b;
}

Mat4 BlobMatrix(const Blob& b) {
    Mat4 m(1.f);
    // The quad runs from -0.5 to 0.5, so a half-axis is doubled to span it. The y of a ground
    // vector is world z.
    m[0] = {2.f * b.halfU.x, 0.f, 2.f * b.halfU.y, 0.f};
    m[1] = {2.f * b.halfV.x, 0.f, 2.f * b.halfV.y, 0.f};
    m[2] = {0.f, 1.f, 0.f, 0.f};
    m[3] = {b.centre, 1.f};
    return m;
}

Cloud CloudFor(int particleCount) {
    Cloud c;
    if (particleCount <= 0) return c;
    const float n = static_cast<float>(particleCount);
    // Ten particles make 4 puffs, a radius of about 0.34 and an alpha of 0.5; from 18 particles on
    // there are 7 puffs.
    c.puffs = std::clamp(1 + particleCount / 3, 1, 7);
    c.radius = std::min(0.15f + 0.06f * std::sqrt(n), 0.9f);
    c.alpha = std::min(0.2f + 0.03f * n, 0.65f);
    return c;
}

Mat4 SpriteMatrix(const Mat4& world, bool flipX, bool flipY) {
    return glm::scale(world, Vec3(flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1.f));
}

namespace {
// `from` and `to` must differ, as their difference is the divisor.
float Smooth(float from, float to, float v) {
    const float t = bh::Clamp01((v - from) / (to - from));
    return t * t * (3.f - 2.f * t);
}
bh::Vec3 UnitOr(bh::Vec3 v, bh::Vec3 fallback) {
    const float n = glm::length(v);
    return n > 1e-6f ? v / n : fallback;
}
}  // namespace

SkyLook SkyFor(bh::Vec3 fog, bh::Vec3 daySky, float night, bh::Vec3 sunForward, bh::Vec3 sunColour,
               bh::Vec3 moonForward, float moonIntensity) {
    night = bh::Clamp01(night);
    SkyLook s;
    s.horizon = fog;
    s.zenith = glm::mix(daySky, kNightZenith, night);
    s.toSun = UnitOr(-sunForward, {0.f, 1.f, 0.f});
    s.toMoon = UnitOr(-moonForward, {0.f, 1.f, 0.f});
    // Low, the sun reddens; it sinks behind the horizon's haze before it sets.
    s.sunColour =
        glm::mix(sunColour, sunColour * bh::Vec3(1.f, 0.6f, 0.35f), 1.f - Smooth(0.f, 0.3f, s.toSun.y));
    s.sun = Smooth(-0.02f, 0.04f, s.toSun.y);
    // The moon is at full strength from an intensity of 0.25, and a risen sun leaves 30% of it.
    s.moon = Smooth(-0.02f, 0.04f, s.toMoon.y) * bh::Clamp01(moonIntensity * 4.f) * (1.f - 0.7f * s.sun);
    s.stars = Smooth(0.5f, 0.95f, night);
    return s;
}

bh::Vec3 WindowSky(const SkyLook& sky) { return glm::mix(sky.horizon, sky.zenith, 0.35f); }

}  // namespace brass::desktop
