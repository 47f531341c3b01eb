/*
 * Drives a real day clock to chosen hours and checks the sky that the renderer derives from it.
 * The fixture wires a sun, a moon, a lighting preset and a sky material into the clock. Its helper
 * then sets the hour and asks a static renderer function for the look. That function is handed
 * only a background colour, so the rest reaches it through shared state such as the clock's
 * instance and the render settings. Tear-down clears that state between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frontend/render/SceneRenderer.h"
#include "game/venue/TimeManager.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Store.h"

namespace brass::desktop {
namespace {

using bh::Vec3;

// The venue's clock as the hall builds it: a sun and a moon that it turns, a sky it blends, the intervals of
// brasshall.json.
class SkyOfTheHour : public ::testing::Test {
protected:
    void SetUp() override {
        store = bh::Store::InMemory();
        bh::Store::SetCurrent(store.get());
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
        preset.DirectionalColor =
            bh::Gradient::FromKeys({{0.f, bh::Color::White()}, {1.f, bh::Color::White()}});
        // Both ends hold the same colour, so the day wraps round without a jump. The key at 0.5 is
        // noon, which lets the noon horizon be compared with an exact colour.
        preset.FogColor = bh::Gradient::FromKeys({{0.f, bh::Color{0.04f, 0.06f, 0.12f, 1.f}},
                                                  {0.5f, bh::Color{0.75f, 0.83f, 0.9f, 1.f}},
                                                  {1.f, bh::Color{0.04f, 0.06f, 0.12f, 1.f}}});
        sun = &bh::CreateObject("Sun").AddComponent<bh::Light>();
        moon = &bh::CreateObject("Moon").AddComponent<bh::Light>();
        clock = &bh::CreateObject("DayClock").AddComponent<TimeManager>();
        clock->Preset = &preset;
        clock->SunDirectionalLight = sun;
        clock->MoonDirectionalLight = moon;
        // Intervals are fractions of a day: 0.25 is 06:00, 0.5 is noon and 0.8 is 19:12.
        clock->morningInterval = {0.25f, 0.5f};
        clock->afterNoonInterval = {0.5f, 0.8f};
        clock->lightIntensity = {0.05f, 1.1f};
        clock->IsMoonActive = true;
        clock->IsMoonRotationOn = true;
        clock->MoonIntensity = {0.f, 0.35f};
        clock->IsSkyBoxOn = true;
        clock->customPropertyName = "_Blend";
        clock->skyboxMat = std::make_shared<bh::Material>("Sky");
        clock->skyboxMat->color = bh::Color{0.45f, 0.6f, 0.85f, 1.f};
        // The clock and the global settings share this one material.
        bh::RenderSettings::skybox = clock->skyboxMat;
    }
    void TearDown() override {
        bh::RenderSettings::Reset();
        // The setter was given a raw pointer, and the fixture frees the store only after this
        // method, so the pointer is cleared first.
        bh::Store::SetCurrent(nullptr);
    }
    // Takes hours from 0 up to 24 and passes the clock a fraction, so 9 becomes 0.375. Both lights
    // are updated before the sky is read, or it would show the previous hour's.
    SkyLook At(float hour) {
        clock->UpdateLighting(hour / 24.f);
        clock->UpdateMoonLighting(hour / 24.f);
        return SceneRenderer::SkyOfTheHour(bh::Color::Black());
    }

    bh::Engine engine;
    std::unique_ptr<bh::Store> store;
    bh::LightingPreset preset;
    bh::Light* sun = nullptr;
    bh::Light* moon = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(SkyOfTheHour, TheClocksSunAndMoonPlaceTheirDiscsAndTheHourColoursTheSky) {
    ASSERT_EQ(TimeManager::instance, clock);
    const SkyLook noon = At(12.f);
    EXPECT_GT(noon.toSun.y, 0.95f) << "the noon sun stands overhead, where its light comes from";
    EXPECT_EQ(noon.sun, 1.f);
    EXPECT_EQ(noon.moon, 0.f) << "no moon by day";
    EXPECT_EQ(noon.stars, 0.f);
    EXPECT_NEAR(glm::distance(noon.zenith, Vec3(0.45f, 0.6f, 0.85f)), 0.f, 1e-5f)
        << "the sky material's blue";
    EXPECT_NEAR(glm::distance(noon.horizon, Vec3(0.75f, 0.83f, 0.9f)), 0.f, 1e-5f) << "the fog of noon";

    // Nine in the morning: the sun part way up, over the side the light comes from.
    const SkyLook morning = At(9.f);
    EXPECT_GT(morning.toSun.y, 0.5f);
    EXPECT_LT(morning.toSun.y, 0.9f);
    // A light shines along its forward direction, so its source lies the opposite way. This must
    // run before the next At(), which turns the sun again.
    EXPECT_NEAR(glm::distance(morning.toSun, -sun->transform().forward()), 0.f, 1e-5f);

    // Midnight: the sun under the ground, the moon high, stars in a dark sky; nine at night likewise.
    for (float hour : {0.f, 21.f}) {
        // 21:00 is 0.875, past the afternoon's end at 0.8.
        const SkyLook night = At(hour);
        EXPECT_EQ(night.sun, 0.f) << hour;
        EXPECT_GT(night.moon, 0.9f) << hour;
        EXPECT_GT(night.toMoon.y, 0.5f) << hour;
        EXPECT_EQ(night.stars, 1.f) << hour;
        EXPECT_LT(glm::length(WindowSky(night)), 0.3f * glm::length(WindowSky(noon)))
            << hour << ": a window's glass goes dark with the sky";
    }
}

TEST_F(SkyOfTheHour, WithoutASunOrASkyMaterialTheSkyIsTheBackground) {
    clock->SunDirectionalLight = nullptr;
    // Drops only the global reference; the clock still holds the material.
    bh::RenderSettings::skybox.reset();
    const SkyLook plain = SceneRenderer::SkyOfTheHour(bh::Color{0.2f, 0.3f, 0.4f, 1.f});
    EXPECT_EQ(plain.horizon, Vec3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(plain.zenith, Vec3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(plain.sun + plain.moon + plain.stars, 0.f);
}

}  // namespace
}  // namespace brass::desktop
