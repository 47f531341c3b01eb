// The textures kept between starts: a kept copy gives back exactly what painting gives; a copy that is
// stale, cut short, grown, damaged or for another size is never trusted but painted again and written over;
// a cache that cannot be written costs the keeping, never the textures; no half-written file is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontend/render/ProceduralTextures.h"
#include "frontend/render/TextureCache.h"
#include "platform/base/Log.h"

namespace brass::desktop {
namespace {

namespace fs = std::filesystem;

// One painting for the whole suite: the textures are the same every time.
const TextureArray& Painted() {
    static const TextureArray painted = MakeTextureArray();
    return painted;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        bh::Log::SetMinLevel(bh::LogLevel::Error);
        dir_ = fs::temp_directory_path() / ("bh-texcache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        bh::Log::SetMinLevel(bh::LogLevel::Info);
    }
    fs::path File() const { return TextureCacheFile(dir_); }
    std::vector<char> Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Overwrite(const std::vector<char>& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Nothing but the kept file in the folder: no temporary one left over.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir_;
};

TEST(TextureArrayTest, LevelZeroIsThePaintingAndEachLevelTheMeanOfTheOneUnder) {
    const TextureArray& a = Painted();
    ASSERT_EQ(a.texels.size(), TextureArray::Bytes());
    EXPECT_EQ(TextureArray::LevelSize(kTextureLevels - 1), 1) << "the chain ends at one texel";
    const std::size_t layer = static_cast<std::size_t>(kTextureSize) * kTextureSize * 4;
    for (int k = 0; k < kTextureKinds; ++k) {
        const std::vector<std::uint8_t> painted = MakeTexture(static_cast<TextureKind>(k));
        EXPECT_TRUE(std::equal(painted.begin(), painted.end(), a.texels.begin() + layer * k))
            << "layer " << k << " of level 0 is not its painting";
    }
    // Level 1 of the last kind, texel (5, 9), red: the rounded mean of the four under it.
    const int k = kTextureKinds - 1, x = 5, y = 9, below = TextureArray::LevelSize(0);
    const auto at0 = [&](int px, int py) {
        return static_cast<unsigned>(a.texels[layer * k + (static_cast<std::size_t>(py) * below + px) * 4]);
    };
    const unsigned mean =
        (at0(2 * x, 2 * y) + at0(2 * x + 1, 2 * y) + at0(2 * x, 2 * y + 1) + at0(2 * x + 1, 2 * y + 1) + 2) /
        4;
    const std::size_t layer1 =
        static_cast<std::size_t>(TextureArray::LevelSize(1)) * TextureArray::LevelSize(1) * 4;
    EXPECT_EQ(a.texels[TextureArray::LevelOffset(1) + layer1 * k +
                       (static_cast<std::size_t>(y) * TextureArray::LevelSize(1) + x) * 4],
              mean);
}

TEST_F(TextureCacheTest, KeptOnceThenReadBackExactly) {
    TextureSource source{};
    EXPECT_EQ(LoadTextures(dir_, &source).texels, Painted().texels);
    EXPECT_EQ(source, TextureSource::Kept) << "a first start paints and keeps";
    EXPECT_EQ(LoadTextures(dir_, &source).texels, Painted().texels);
    EXPECT_EQ(source, TextureSource::Cached) << "the next start reads what the first kept";
    EXPECT_EQ(Listing(), std::vector<std::string>{File().filename().string()});
}

TEST_F(TextureCacheTest, NoFolderPaintsAndKeepsNothing) {
    TextureSource source{};
    EXPECT_EQ(LoadTextures(fs::path(), &source).texels, Painted().texels);
    EXPECT_EQ(source, TextureSource::Painted);
}

// Each way a kept copy can go wrong; every one is painted again, written over, and then read back.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
};

class DamagedCacheTest : public TextureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsPaintedAgainAndWrittenOver) {
    ASSERT_TRUE(WriteTextureCache(File(), TextureRecipeKey(), Painted()));
    std::vector<char> bytes = Bytes();
    GetParam().apply(bytes);
    Overwrite(bytes);
    EXPECT_FALSE(ReadTextureCache(File(), TextureRecipeKey())) << "a damaged copy was trusted";
    TextureSource source{};
    EXPECT_EQ(LoadTextures(dir_, &source).texels, Painted().texels)
        << "the textures are not the painted ones";
    EXPECT_EQ(source, TextureSource::Kept) << "the damaged copy was not painted again";
    EXPECT_TRUE(ReadTextureCache(File(), TextureRecipeKey())) << "the copy was not written over";
}

constexpr std::size_t kHeaderBytes = 48;
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCacheTest,
    ::testing::Values(Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
                      Damage{"CutInTheHeader", [](std::vector<char>& b) { b.resize(20); }},
                      Damage{"CutInTheTexels", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
                      Damage{"LastByteMissing", [](std::vector<char>& b) { b.pop_back(); }},
                      Damage{"Grown", [](std::vector<char>& b) { b.push_back('x'); }},
                      Damage{"OneTexelFlipped",
                             [](std::vector<char>& b) { b[kHeaderBytes + b.size() / 3] ^= 0x10; }},
                      Damage{"LastTexelFlipped", [](std::vector<char>& b) { b.back() ^= 0x01; }},
                      // Another recipe's copy: the key (after magic and four sizes) is not this build's.
                      Damage{"StaleRecipe", [](std::vector<char>& b) { b[24] ^= 0x01; }},
                      Damage{"OtherSize", [](std::vector<char>& b) { b[8] ^= 0x01; }},
                      Damage{"NotACacheFile", [](std::vector<char>& b) { b[0] = 'X'; }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(TextureCacheTest, AnotherKeyIsNotRead) {
    ASSERT_TRUE(WriteTextureCache(File(), TextureRecipeKey() ^ 1u, Painted()));
    EXPECT_FALSE(ReadTextureCache(File(), TextureRecipeKey()));
    EXPECT_TRUE(ReadTextureCache(File(), TextureRecipeKey() ^ 1u));
}

TEST_F(TextureCacheTest, AFolderThatCannotBeWrittenCostsOnlyTheKeeping) {
    // The cache folder's name is taken by a file.
    {
        std::ofstream taken(dir_);
        taken << "not a folder";
    }
    TextureSource source{};
    EXPECT_EQ(LoadTextures(dir_, &source).texels, Painted().texels);
    EXPECT_EQ(source, TextureSource::Unkept);
    fs::remove(dir_);
}

TEST_F(TextureCacheTest, AWriteThatFailsLeavesTheKeptFileAsItWas) {
    ASSERT_TRUE(WriteTextureCache(File(), TextureRecipeKey(), Painted()));
    const std::vector<char> before = Bytes();
    TextureArray wrong;
    wrong.texels.resize(10);  // not a whole array: refused
    EXPECT_FALSE(WriteTextureCache(File(), TextureRecipeKey(), wrong));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{File().filename().string()});
}

}  // namespace
}  // namespace brass::desktop
