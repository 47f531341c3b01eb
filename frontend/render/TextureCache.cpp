/*
 * Supplies the hall's textures as one block of bytes with their smaller levels, painting them only
 * when no usable copy is on disk. LoadTextures makes a key from the painting recipe and tries
 * ReadTextureCache; if that yields nothing, it paints with MakeTextureArray and hands the result
 * to WriteTextureCache for the next start. The file is a fixed header followed by the raw texels.
 * A header, length or checksum that does not match counts the same as no file, so a stale or
 * damaged copy is painted again and replaced.
 */
#include "frontend/render/TextureCache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/base/Log.h"

#ifndef BRASSHALL_TEXTURE_RECIPE
#error "the build passes the hash of the painting code as BRASSHALL_TEXTURE_RECIPE (frontend/CMakeLists.txt)"
#endif

namespace brass::desktop {

namespace {

// The kept file's layout; a new layout changes the magic's last letters.
constexpr std::array<char, 8> kMagic{{'B', 'H', 'T', 'E', 'X', 'A', '0', '1'}};
constexpr std::string_view kFileName = "hall-textures.bin";

// Written and read as raw memory, so the order and width of the fields and the machine's byte
// order are the file's format: 8 + 4 x 4 + 3 x 8 = 48 bytes. The defaults double as the values
// ReadTextureCache expects.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t size = kTextureSize;
    std::uint32_t kinds = kTextureKinds;
    std::uint32_t levels = kTextureLevels;
    std::uint32_t reserved = 0;
    std::uint64_t key = 0;
    std::uint64_t bytes = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 48, "the kept header has no padding");

// Folds one word into the running hash, and the order of the words matters. Multiplying carries
// bits only upwards, so the shift brings the high ones back down.
std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    h ^= word;
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

// 64-bit FNV-1a; passing an earlier result as `h` chains several texts into one hash. The cast
// keeps the result the same whether char is signed or not.
std::uint64_t HashText(std::string_view text, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Every byte counts, eight at a time.
std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes) {
    // Starting from the length tells apart inputs that differ only in zero bytes at the end, which
    // the padded tail would otherwise hide.
    std::uint64_t h = Mix(0x243f6a8885a308d3ull, bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        h = Mix(h, word);
    }
    std::uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return Mix(h, tail);
}

}  // namespace

// Levels lie one after another, each holding the layers of all kinds at four bytes a texel, so a
// level starts after the full layers of those before it.
std::size_t TextureArray::LevelOffset(int level) {
    std::size_t offset = 0;
    for (int l = 0; l < level; ++l) {
        const auto s = static_cast<std::size_t>(LevelSize(l));
        offset += s * s * 4 * kTextureKinds;
    }
    return offset;
}

TextureArray MakeTextureArray() {
    TextureArray out;
    out.texels.resize(TextureArray::Bytes());
    const std::size_t layer0 = static_cast<std::size_t>(kTextureSize) * kTextureSize * 4;
    for (int k = 0; k < kTextureKinds; ++k) {
        // The copy takes exactly one full-size layer, so MakeTexture has to return at least that
        // many bytes.
        const std::vector<std::uint8_t> texels = MakeTexture(static_cast<TextureKind>(k));
        std::memcpy(out.texels.data() + layer0 * static_cast<std::size_t>(k), texels.data(), layer0);
    }
    // Each level is made from the one before it, so they have to be filled in rising order.
    // `below` is the side of that larger level.
    for (int level = 1; level < kTextureLevels; ++level) {
        const int size = TextureArray::LevelSize(level), below = TextureArray::LevelSize(level - 1);
        const std::uint8_t* from = out.texels.data() + TextureArray::LevelOffset(level - 1);
        std::uint8_t* to = out.texels.data() + TextureArray::LevelOffset(level);
        const auto layerBelow = static_cast<std::size_t>(below) * below * 4;
        const auto layer = static_cast<std::size_t>(size) * size * 4;
        for (int k = 0; k < kTextureKinds; ++k)
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    for (int c = 0; c < 4; ++c) {
                        // Reads channel `c` from the 2x2 block of the larger level that this texel
                        // covers, which relies on that level being twice as wide and high.
                        const auto at = [&](int dx, int dy) {
                            const auto i = (static_cast<std::size_t>(2 * y + dy) * below +
                                            static_cast<std::size_t>(2 * x + dx)) *
                                               4 +
                                           static_cast<std::size_t>(c);
                            return static_cast<unsigned>(from[layerBelow * static_cast<std::size_t>(k) + i]);
                        };
                        const unsigned sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
                        // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11,
                        // where plain division gives 10. The largest sum, 1020, still gives 255
                        // and fits the byte.
                        to[layer * static_cast<std::size_t>(k) +
                           (static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4 +
                           static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                    }
    }
    return out;
}

std::uint64_t TextureRecipeKey() {
    std::uint64_t h = HashText(BRASSHALL_TEXTURE_RECIPE);
    // Another compiler may round a texel the other way.
#if defined(__VERSION__)
    h = HashText(__VERSION__, h);
#endif
    // The dimensions go into the key too, so changing one of them turns away files kept under the
    // old key.
    h = Mix(h, static_cast<std::uint64_t>(kTextureSize));
    h = Mix(h, static_cast<std::uint64_t>(kTextureKinds));
    return Mix(h, static_cast<std::uint64_t>(kTextureLevels));
}

std::filesystem::path TextureCacheFile(const std::filesystem::path& dir) { return dir / kFileName; }

std::optional<TextureArray> ReadTextureCache(const std::filesystem::path& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header header, expected;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // Checked before the texels are allocated or read, so a stale file costs only its header.
    if (header.magic != expected.magic || header.size != expected.size || header.kinds != expected.kinds ||
        header.levels != expected.levels || header.key != key || header.bytes != TextureArray::Bytes())
        return std::nullopt;
    TextureArray out;
    out.texels.resize(TextureArray::Bytes());
    if (!in.read(reinterpret_cast<char*>(out.texels.data()), static_cast<std::streamsize>(out.texels.size())))
        return std::nullopt;
    // Nothing may follow: a longer file is not the one that was written.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    // Catches bytes altered within a file of the right length, which the checks above cannot see.
    if (Checksum(out.texels) != header.checksum) return std::nullopt;
    return out;
}

bool WriteTextureCache(const std::filesystem::path& file, std::uint64_t key, const TextureArray& textures) {
    if (textures.texels.size() != TextureArray::Bytes()) return false;
    std::error_code ec;
    // The result is not looked at: if the directory is still missing, opening the file below fails
    // and is handled there.
    std::filesystem::create_directories(file.parent_path(), ec);
    // A name of this process's own beside the file, renamed over it once whole.
    std::filesystem::path temp = file;
    // The process id keeps two games starting together from writing into the same partial file.
    temp += ".part-" + std::to_string(static_cast<long>(::getpid()));
    Header header;
    header.key = key;
    header.bytes = textures.texels.size();
    header.checksum = Checksum(textures.texels);
    bool wrote = false;
    {
        // The inner scope closes the stream before the rename, and the flush brings out a write
        // error, such as a full disk, while it can still count against `wrote`.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        wrote = out && out.write(reinterpret_cast<const char*>(&header), sizeof header) &&
                out.write(reinterpret_cast<const char*>(textures.texels.data()),
                          static_cast<std::streamsize>(textures.texels.size())) &&
                out.flush();
    }
    // Both names are in one directory, so the rename replaces the old file in a single step and a
    // reader finds either the old one or the new one whole.
    if (wrote) std::filesystem::rename(temp, file, ec);
    if (!wrote || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

TextureArray LoadTextures(const std::filesystem::path& dir, TextureSource* source) {
    const auto tell = [&](TextureSource s) {
        if (source) *source = s;
    };
    // An empty path means nothing is kept: the disk is neither read nor written.
    if (dir.empty()) {
        tell(TextureSource::Painted);
        return MakeTextureArray();
    }
    const std::filesystem::path file = TextureCacheFile(dir);
    const std::uint64_t key = TextureRecipeKey();
    if (std::optional<TextureArray> kept = ReadTextureCache(file, key)) {
        tell(TextureSource::Cached);
        // Moved out because returning `*kept` as it stands would copy all the texels.
        return std::move(*kept);
    }
    TextureArray made = MakeTextureArray();
    if (WriteTextureCache(file, key, made)) {
        tell(TextureSource::Kept);
    } else {
        // Painted every start from now on, which is slower but no fault.
        bh::Log::Info("textures: cannot keep them in {}", file.string());
        tell(TextureSource::Unkept);
    }
    return made;
}

}  // namespace brass::desktop
