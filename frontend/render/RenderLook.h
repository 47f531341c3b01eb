#pragma once
// The renderer's choices that are plain arithmetic: the generated pattern for a texture id, the shape of a
// sprite, the blob shadow under an object, the size of a particle cloud and the plane a sprite lies in.
// The shader draws what these decide.
#include <optional>
#include <string_view>

#include "platform/base/Math.h"

namespace brass::desktop {

/// There are no image files: a texture id stands for a pattern made from a hash of it. Ids that end in a
/// frame number ("screen/Pacman/2") share their family's kind and tint and differ in phase, so cycling the
/// frames animates the pattern. An id that names black ("screen/black") is a switched-off screen.
enum class PatternKind {
    None = 0,
    Stripes = 1,
    Grid = 2,
    Scanlines = 3,
    Checks = 4,
    Rings = 5,
    Dark = 6,
    Tiles = 7
};
inline constexpr int kPatternKinds = 5;  // the generated ones, Stripes .. Rings

struct Pattern {
    PatternKind kind = PatternKind::None;
    float frequency = 0.f;  ///< repeats across the face
    float phase = 0.f;      ///< [0, 1) shift of the pattern
    float angle = 0.f;      ///< [rad] direction of stripes
    bh::Vec3 tint{1.f};     ///< the pattern's colour, mixed with the surface colour
    float glow = 0.f;       ///< [0, 1] share drawn unlit, as a display shines
};

/// Surfaces of the hall are named: "surface/tiles" is a floor of square tiles (kTilesPerFace across each
/// face) with darker grout, every other one a shade lighter. The desktop draws it with its tile texture
/// (ProceduralTextures.h); the pattern is the fallback of a renderer without one.
inline constexpr float kTilesPerFace = 24.f;
Pattern PatternFor(std::string_view textureId);

/// A sprite id picks a drawn shape: stains and spills a soft blot, no id a plain rectangle, any other id one
/// of the symbols by a hash of it.
enum class SpriteShape { Plain = 0, Blot = 1, Ring = 2, Diamond = 3, Cross = 4, Star = 5, Disc = 6 };
SpriteShape SpriteShapeFor(std::string_view spriteId);

/// A stain or spill is drawn unlit in its own colour with a dark rim round it and a wet sheen on it: on a
/// floor of about its own colour (mud on wood) the rim or the sheen stands out, whichever floor the hall
/// is given.
struct StainShades {
    bh::Vec3 body{0.f};
    bh::Vec3 rim{0.f};
    bh::Vec3 sheen{0.f};
};
StainShades StainShadesFor(bh::Vec3 colour);
/// How far apart two colours (0..1, as the screen shows them) stand in lightness: the ratio of their
/// relative luminances, each plus 0.05; 1 for the same lightness, 21 for black on white.
float ContrastRatio(bh::Vec3 a, bh::Vec3 b);

/// The part of the world an object fills, seen from above: its centre, its two half-axes on the ground
/// plane (x, z) and how far down and up it reaches.
struct Footprint {
    bh::Vec3 centre{0.f};
    bh::Vec2 halfU{0.f}, halfV{0.f};
    float bottom = 0.f, top = 0.f;
};
/// The footprint of the unit mesh box `localCentre` +- `localHalf` drawn with `model`: the two of its axes
/// that lie flattest, projected onto the ground.
Footprint FootprintOf(const bh::Mat4& model, bh::Vec3 localCentre, bh::Vec3 localHalf);
/// The footprint of a world box, with its longer horizontal half-size on both axes (a round shadow).
Footprint RoundFootprint(bh::Vec3 min, bh::Vec3 max);

/// A dark soft ellipse on the floor, reaching a little past the thing. Nothing for: no shadow strength, a
/// thing lying flat on the floor or under it, one thinner than 6 cm (a sheet on edge), one longer than
/// kBlobMaxSpan (the floor, walls), or one hanging higher than kBlobMaxHeight. It fades and spreads as the
/// thing rises off the floor.
struct Blob {
    bh::Vec3 centre{0.f};  ///< on the floor, at kBlobHeight
    bh::Vec2 halfU{0.f}, halfV{0.f};
    float darkness = 0.f;  ///< [0, 1] at its centre
};
inline constexpr float kBlobHeight = 0.01f;
inline constexpr float kBlobMaxSpan = 6.f;
inline constexpr float kBlobMaxHeight = 2.5f;
std::optional<Blob> BlobShadowFor(const Footprint& f, float shadowStrength);
/// The matrix that lays the unit quad (-0.5..0.5 on XY) over the blob.
bh::Mat4 BlobMatrix(const Blob& b);

/// A particle effect drawn as a few soft puffs around its object; no puffs with no particles.
struct Cloud {
    int puffs = 0;
    float radius = 0.f;  ///< [m] of the whole cloud
    float alpha = 0.f;   ///< of each puff
};
Cloud CloudFor(int particleCount);

/// A sprite's quad: the unit quad in the object's XY plane, its top along the object's up, whatever way the
/// object is turned: a logo on a sign stands as its object stands, a stain lies on the floor because its
/// object is laid flat. Flips mirror it.
bh::Mat4 SpriteMatrix(const bh::Mat4& world, bool flipX, bool flipY);

/// The sky of the hour, from what the day clock sets: the fog's colour at the horizon (the far ground fades
/// into it, so the two meet), the day sky's colour overhead turning to night's by the clock's sky blend
/// (0 day .. 1 night), the sun's disc where its light comes from while it is above the horizon, the moon's
/// where its light comes from while it shines, and stars by night.
struct SkyLook {
    bh::Vec3 horizon{0.f}, zenith{0.f};
    bh::Vec3 toSun{0.f, 1.f, 0.f}, toMoon{0.f, 1.f, 0.f};  ///< unit, from the eye
    bh::Vec3 sunColour{1.f};
    float sun = 0.f;    ///< [0, 1] how much of the sun's disc shows
    float moon = 0.f;   ///< [0, 1] how much of the moon's disc shows
    float stars = 0.f;  ///< [0, 1]
};
inline constexpr bh::Vec3 kNightZenith{0.02f, 0.03f, 0.09f};
/// `sunForward` and `moonForward` are the ways the lights shine (towards the ground by day);
/// `moonIntensity` the moon light's, 0 when it is out.
SkyLook SkyFor(bh::Vec3 fog, bh::Vec3 daySky, float night, bh::Vec3 sunForward, bh::Vec3 sunColour,
               bh::Vec3 moonForward, float moonIntensity);
/// What a window's glass shows of that sky: the colour a little above the horizon.
bh::Vec3 WindowSky(const SkyLook& sky);

}  // namespace brass::desktop
