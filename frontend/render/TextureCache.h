#pragma once
// The hall's textures as the renderer uploads them: every kind (ProceduralTextures.h) with its whole chain
// of mipmap levels, filtered here on the CPU, so the driver makes nothing at start (a software renderer
// compiles a program of its own to make mipmaps, which cost more than painting the textures).
//
// Painted once and kept in the cache folder (bh::Paths::CacheDir(), never the save folder). A kept file is
// trusted only when its header names this build's recipe key and sizes and its checksum matches every texel
// after it; anything else (another recipe, another size, a truncated or damaged file) is painted again and
// written over. A file is written under a temporary name and renamed into place, so a reader never sees half
// of one. The recipe key hashes the painting code's own text (taken by the build), the mipmap filter's, the
// sizes and the compiler: changing how a texture is painted makes every kept copy stale.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/render/ProceduralTextures.h"

namespace brass::desktop {

/// Levels of each texture's mipmap chain: kTextureSize texels across, halved down to one.
inline constexpr int kTextureLevels = [] {
    int levels = 1;
    for (int s = kTextureSize; s > 1; s /= 2) ++levels;
    return levels;
}();

/// Every texture with its mipmaps: level by level (level 0 of every kind, then level 1 of every kind, ...),
/// each level's layers in TextureKind order, each layer as MakeTexture lays it out. One level is what one
/// glTexSubImage3D of the whole array takes.
struct TextureArray {
    std::vector<std::uint8_t> texels;

    /// [texels] across one layer of `level`.
    static int LevelSize(int level) { return kTextureSize >> level; }
    /// [bytes] from the start of `texels` to `level`'s first layer.
    static std::size_t LevelOffset(int level);
    /// [bytes] of every level of every kind.
    static std::size_t Bytes() { return LevelOffset(kTextureLevels); }
};

/// Paints every texture and filters its mipmaps: each texel of a level is the rounded mean of the four
/// under it, so a tiling surface still tiles at every level.
TextureArray MakeTextureArray();

/// This build's recipe key (see the top of this file).
std::uint64_t TextureRecipeKey();

/// The file the textures are kept in under the cache folder `dir`.
std::filesystem::path TextureCacheFile(const std::filesystem::path& dir);

/// The textures kept in `file` for `key`; nothing when the file is missing, unreadable, for another key or
/// size, truncated, longer than it says, or its texels do not match its checksum.
std::optional<TextureArray> ReadTextureCache(const std::filesystem::path& file, std::uint64_t key);

/// Keeps `textures` in `file` for `key`, creating its folder; false when it cannot (the file as it was).
bool WriteTextureCache(const std::filesystem::path& file, std::uint64_t key, const TextureArray& textures);

enum class TextureSource {
    Painted = 0,  ///< no cache folder: painted, not kept
    Cached = 1,   ///< read from the cache
    Kept = 2,     ///< painted (the cache missing, stale or damaged) and written to the cache
    Unkept = 3    ///< painted; the cache could not be written
};

/// The textures from the cache folder `dir` when it holds this recipe's, else painted and kept there. An
/// empty `dir` paints them and keeps nothing (the web page).
TextureArray LoadTextures(const std::filesystem::path& dir, TextureSource* source = nullptr);

}  // namespace brass::desktop
