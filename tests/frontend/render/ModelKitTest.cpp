#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/GameSession.h"
#include "content/scene/ModelKit.h"
#include "platform/base/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace brass::content {
namespace {

using bh::Vec3;

// Every model of the kit, built for a typical station box.
class KitModelCase : public ::testing::TestWithParam<std::string> {};

TEST_P(KitModelCase, FillsItsUnitBoxWithSoundTriangles) {
    const Vec3 size{1.2f, 1.9f, 1.1f};
    const KitModel* model = FindKitModel(GetParam(), size);
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->solid.Empty());
    for (const KitMesh* mesh : {&model->solid, &model->glass}) {
        const auto count = mesh->vertices.size();
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) ASSERT_LT(i, count) << "an index past the vertices";
        Vec3 lo(1e9f), hi(-1e9f);
        for (const KitVertex& v : mesh->vertices) {
            const Vec3 p{v.px, v.py, v.pz};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.f, 1e-3f)
                << "a normal not unit";
            EXPECT_GE(v.paint, -1.f);  // below 0: a share of a figure's skin
            EXPECT_LE(v.paint, 1.f);
            EXPECT_LE(v.glow, 1.f);
        }
        if (mesh->Empty()) continue;
        // Trim and controls may stand a little proud of the box (a control deck, a bar); nothing floats far
        // outside it, where the collider would not be.
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(lo[a], -0.75f) << "axis " << a;
            EXPECT_LE(hi[a], 0.75f) << "axis " << a;
        }
        if (mesh == &model->solid) {
            // It fills its box: the object it replaces is as tall as its collider.
            EXPECT_GT(hi.y - lo.y, 0.8f) << "a model much shorter than its box";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, KitModelCase, ::testing::ValuesIn(KitModelNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

TEST(ModelKit, BuildsOncePerNameAndSizeAndKnowsNoStrangers) {
    const KitModel* a = FindKitModel("prop/stool", {0.35f, 0.5f, 0.35f});
    EXPECT_EQ(a, FindKitModel("prop/stool", {0.351f, 0.5f, 0.35f}));  // the same to the centimetre
    EXPECT_NE(a, FindKitModel("prop/stool", {0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(FindKitModel("prop/no-such-thing", Vec3(1.f)), nullptr);
}

TEST(ModelKit, EveryModelTheVenueNamesIsInTheKit) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    GameSession session{SessionOptions{}};
    ASSERT_TRUE(session.Start());
    session.Step();
    int named = 0;
    for (bh::MeshRenderer* r :
         session.engine().scenes().activeScene()->FindObjectsOfType<bh::MeshRenderer>(true)) {
        if (r->model.empty()) continue;
        ++named;
        EXPECT_NE(FindKitModel(r->model, Vec3(1.f)), nullptr)
            << r->gameObject().name << " names \"" << r->model << "\", which the kit does not have";
    }
    EXPECT_GT(named, 10);
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass::content
