/*
 * Pins down how materials store named values, how clones separate from their source, and how a
 * renderer holds materials and per-renderer overrides. The first two tests use materials alone;
 * the last one needs a loaded scene, because the renderer is a component on an object. Shared
 * pointers mean sharing, while Clone and SetPropertyBlock mean copying, and the checks after each
 * change tell the two apart.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace bh {
namespace {

TEST(RenderMaterial, NamedPropertiesDefaultsAndKeywords) {
    Material m("arcade");
    // Reading an unset name is allowed and returns a fallback: white, 0 or an empty string. Only
    // the Has methods tell an unset value from one set to the fallback.
    EXPECT_EQ(m.GetColor("_Emission"), Color::White());
    EXPECT_FALSE(m.HasColor("_Emission"));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "");

    m.SetColor("_Emission", Color::Red());
    m.SetColor("_Emission", Color::Green());  // overwrites
    m.SetFloat("_Glossiness", 0.7f);
    m.SetTexture("_MainTex", "cabinet_side");
    EXPECT_EQ(m.GetColor("_Emission"), Color::Green());
    EXPECT_TRUE(m.HasColor("_Emission"));
    EXPECT_FALSE(m.HasFloat("_Emission"));  // kinds are separate
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "cabinet_side");

    m.EnableKeyword("_EMISSION");
    // Keywords behave as a set: enabling twice leaves one entry, so a single disable is enough to
    // remove it.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.keywords().size(), 1u);
    m.DisableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled must do nothing.
    m.DisableKeyword("_NEVER_SET");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(RenderMaterial, CloneIsIndependent) {
    auto shared = std::make_shared<Material>("neon");
    shared->color = Color::Blue();
    shared->SetFloat("_Glow", 1.f);
    shared->EnableKeyword("GLOW");
    auto copy = shared->Clone();
    // This compares the pointers: the clone has to be a separate object, or the edits below would
    // reach the original.
    ASSERT_NE(copy, shared);
    EXPECT_EQ(copy->name, "neon");
    EXPECT_EQ(copy->color, Color::Blue());

    copy->color = Color::Red();
    copy->SetFloat("_Glow", 2.f);
    copy->DisableKeyword("GLOW");
    // The edits go both ways, so a map of values still shared by the two would show from either
    // side.
    shared->SetColor("_Tint", Color::Green());
    EXPECT_EQ(shared->color, Color::Blue());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 1.f);
    EXPECT_TRUE(shared->IsKeywordEnabled("GLOW"));
    EXPECT_FALSE(copy->HasColor("_Tint"));
}

TEST(RenderMaterial, RendererMaterialsAndPropertyBlock) {
    Engine engine;
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    auto& r = CreateObject("cabinet").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_TRUE(r.GetPropertyBlock().IsEmpty());

    auto body = std::make_shared<Material>("body");
    auto trim = std::make_shared<Material>("trim");
    r.materials = {body, trim};
    EXPECT_EQ(r.material(), body);
    // SetMaterial replaces the first slot only: {body, trim} becomes {trim, trim}, and the size
    // stays 2.
    r.SetMaterial(trim);
    EXPECT_EQ(r.material(), trim);
    EXPECT_EQ(r.materials.size(), 2u);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Red());
    block.SetFloat("_Wear", 0.3f);
    r.SetPropertyBlock(block);
    block.Clear();  // the renderer holds its own copy
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(r.GetPropertyBlock().GetColor("_Color"), Color::Red());
    EXPECT_FLOAT_EQ(r.GetPropertyBlock().GetFloat("_Wear"), 0.3f);
    EXPECT_EQ(r.GetPropertyBlock().GetColor("_Missing"), Color::White());
    EXPECT_FALSE(r.GetPropertyBlock().HasFloat("_Color"));
    // Handing over an empty block is how a renderer's overrides are removed.
    r.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_TRUE(r.GetPropertyBlock().IsEmpty());
}

}  // namespace
}  // namespace bh
