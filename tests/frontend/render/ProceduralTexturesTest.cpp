// The textures made at start: the right size, the same every time, surfaces that tile without a seam and
// shade their material's colour, pictures with something on them, and every id the venue gives a
// material either naming one of them or left to the generated patterns on purpose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameSession.h"
#include "frontend/render/ProceduralTextures.h"
#include "frontend/render/RenderLook.h"
#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace brass::desktop {
namespace {

float Luma(const std::vector<std::uint8_t>& t, int x, int y) {
    const std::uint8_t* p =
        &t[(static_cast<std::size_t>(y) * kTextureSize + static_cast<std::size_t>(x)) * 4];
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.f;
}

struct Stats {
    float mean = 0.f, spread = 0.f;
};
Stats Measure(const std::vector<std::uint8_t>& t) {
    double sum = 0.0, sq = 0.0;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const double l = Luma(t, x, y);
            sum += l;
            sq += l * l;
        }
    const double n = static_cast<double>(kTextureSize) * kTextureSize;
    const double mean = sum / n;
    return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)))};
}

// The mean step between a texel and its neighbour across one edge of the image (wrapping) against the mean
// step inside it: a surface that tiles has no larger step at its seam.
float SeamRatio(const std::vector<std::uint8_t>& t, bool acrossX) {
    double seam = 0.0, inside = 0.0;
    for (int i = 0; i < kTextureSize; ++i) {
        const int last = kTextureSize - 1;
        seam +=
            acrossX ? std::abs(Luma(t, last, i) - Luma(t, 0, i)) : std::abs(Luma(t, i, last) - Luma(t, i, 0));
        for (int j = 0; j + 1 < kTextureSize; ++j)
            inside += acrossX ? std::abs(Luma(t, j, i) - Luma(t, j + 1, i))
                              : std::abs(Luma(t, i, j) - Luma(t, i, j + 1));
    }
    inside /= kTextureSize - 1;
    return inside > 0.0 ? static_cast<float>(seam / inside) : 0.f;
}

TEST(ProceduralTextures, SurfacesTileAndShadeTheirMaterialPicturesCarryAPicture) {
    for (int k = 0; k < kTextureKinds; ++k) {
        const auto kind = static_cast<TextureKind>(k);
        const std::vector<std::uint8_t> t = MakeTexture(kind);
        ASSERT_EQ(t.size(), static_cast<std::size_t>(kTextureSize) * kTextureSize * 4) << "kind " << k;
        EXPECT_EQ(t, MakeTexture(kind)) << "kind " << k << " differs from one start to the next";
        const Stats s = Measure(t);
        const bool surface = kind <= TextureKind::Metal;
        if (surface) {
            // Near white, so the paint shows through, yet with a grain of its own.
            EXPECT_GT(s.mean, 0.7f) << "kind " << k << " would darken its material";
            EXPECT_LT(s.mean, 1.f) << "kind " << k;
            EXPECT_GT(s.spread, 0.01f) << "kind " << k << " is flat";
            // A seam may be as sharp as a tile's grout, not a cliff.
            EXPECT_LT(SeamRatio(t, true), 4.f) << "kind " << k << " shows a seam where it repeats across";
            EXPECT_LT(SeamRatio(t, false), 4.f) << "kind " << k << " shows a seam where it repeats up";
        } else {
            EXPECT_GT(s.spread, 0.08f) << "picture " << k << " has nothing on it";
        }
    }
    EXPECT_NE(MakeTexture(TextureKind::PosterA), MakeTexture(TextureKind::PosterB));
}

TEST(ProceduralTextures, IdsNameTheirTextureAndHowItLies) {
    struct Case {
        const char* id;
        bool named;
        TextureKind kind;
        bool inMetres;
        bool unlit;
    };
    const Case cases[] = {
        {"surface/tiles", true, TextureKind::Tiles, true, false},
        {"surface/wood", true, TextureKind::Wood, true, false},
        {"surface/paint", true, TextureKind::Paint, true, false},
        {"surface/carpet", true, TextureKind::Carpet, true, false},
        {"surface/metal", true, TextureKind::Metal, true, false},
        {"poster/2", true, TextureKind::PosterC, false, false},
        {"logo/venue", true, TextureKind::Logo, false, false},
        {"surface/window", true, TextureKind::Window, false, true},
        {"screen/Pacman/2", false, TextureKind::Tiles, false, false},  // a screen's frame: a pattern
        {"", false, TextureKind::Tiles, false, false},
    };
    for (const Case& c : cases) {
        const std::optional<TextureUse> use = TextureFor(c.id);
        ASSERT_EQ(use.has_value(), c.named) << c.id;
        if (!use) continue;
        EXPECT_EQ(use->kind, c.kind) << c.id;
        EXPECT_EQ(use->metres > 0.f, c.inMetres) << c.id;
        EXPECT_EQ(use->unlit, c.unlit) << c.id;
    }
}

TEST(ProceduralTextures, EveryTextureTheVenueNamesIsMadeOrIsAPattern) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    content::GameSession session{content::SessionOptions{}};
    ASSERT_TRUE(session.Start());
    session.Step();
    int textured = 0;
    for (bh::MeshRenderer* r :
         session.engine().scenes().activeScene()->FindObjectsOfType<bh::MeshRenderer>(true)) {
        const auto mat = r->material();
        if (!mat || !mat->HasTexture("_MainTex")) continue;
        const std::string id = mat->GetTexture("_MainTex");
        if (TextureFor(id)) {
            ++textured;
            continue;
        }
        // Anything else is drawn as a generated pattern; a misspelt surface or picture would end up there.
        EXPECT_TRUE(id.rfind("surface/", 0) != 0 && id.rfind("poster/", 0) != 0 && id.rfind("logo/", 0) != 0)
            << r->gameObject().name << " names \"" << id << "\", which no texture is";
    }
    EXPECT_GT(textured, 10) << "the floor, walls, counters, windows, posters and logos";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass::desktop
