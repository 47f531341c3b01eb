#pragma once
// The hall's textures, painted by code at start: square RGBA images that tile seamlessly, each named by the
// texture id a material gives as "_MainTex". The renderer uploads them as the layers of one texture array
// with mipmaps. Surfaces (floor tiles, wood, paint, carpet, brushed metal) are laid over an object in
// metres of the world, so a long wall and a short one show the same grain; pictures (posters, the venue's
// logo, windows) fill the face they are on.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brass::desktop {

enum class TextureKind {
    Tiles = 0,
    Wood = 1,
    Paint = 2,
    Carpet = 3,
    Metal = 4,
    PosterA = 5,
    PosterB = 6,
    PosterC = 7,
    Logo = 8,
    Window = 9
};
inline constexpr int kTextureKinds = 10;
inline constexpr int kTextureSize = 128;  ///< [texels] each side; a power of two for the mipmaps

struct TextureUse {
    TextureKind kind = TextureKind::Tiles;
    /// [m] one repeat of a surface across the world; 0 for a picture, which fills its face once.
    float metres = 0.f;
    /// The picture shines by itself (a window shows the sky, lit or not).
    bool unlit = false;
};
/// The texture a material's id names ("surface/wood", "poster/1", "logo/venue", "surface/window"); nothing
/// for an id that names no texture (a generated pattern, a screen's frame).
std::optional<TextureUse> TextureFor(std::string_view textureId);

/// One texture's texels, row by row from the bottom, 4 bytes each (RGBA): kTextureSize^2 * 4 bytes. The
/// same kind always gives the same texels. Surfaces average near white, so they shade the colour of the
/// material they are on rather than replace it; pictures carry their own colours.
std::vector<std::uint8_t> MakeTexture(TextureKind kind);

}  // namespace brass::desktop
