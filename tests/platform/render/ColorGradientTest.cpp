/*
 * Covers colours, gradients and the lighting preset that feeds gradients into the render settings.
 * The colour tests go through HTML strings, interpolation and HSV. The gradient tests share one
 * set of keys, built by RedGreenBlue, and evaluate it in both modes to show how the same keys read
 * differently. The final test evaluates a preset at one time and looks for the results in the
 * static RenderSettings and on a light, so it resets those settings before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"

namespace bh {
namespace {

void ExpectColorNear(Color actual, Color expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

TEST(RenderColor, ParsesHtmlAndRoundTrips) {
    struct Case {
        const char* html;
        int r, g, b, a;
        const char* back;
    };
    // Six digits imply an alpha of 0xFF, and ToHtml leaves that alpha out again, while 0x80 is
    // kept as two more digits. Lower case input is accepted but comes back in upper case.
    const Case cases[] = {
        {"#FF4440", 0xFF, 0x44, 0x40, 0xFF, "#FF4440"},
        {"#53FF60", 0x53, 0xFF, 0x60, 0xFF, "#53FF60"},
        {"#53ff60", 0x53, 0xFF, 0x60, 0xFF, "#53FF60"},
        {"#10203080", 0x10, 0x20, 0x30, 0x80, "#10203080"},
    };
    for (const Case& c : cases) {
        Color out;
        ASSERT_TRUE(Color::TryParseHtml(c.html, out)) << c.html;
        ExpectColorNear(out, Color{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f});
        EXPECT_EQ(out.ToHtml(), c.back);
        EXPECT_EQ(Color::FromHtml(c.html), out);
    }
}

TEST(RenderColor, RejectsBadHtmlWithoutTouchingTheOutput) {
    for (const char* bad :
         {"", "#", "FF4440", "#FF444", "#FF44400", "#GG4440", "#FF4440 ", "red", "#FF4440FF00"}) {
        // Red differs from the white that FromHtml falls back to, so an output overwritten on
        // failure would show.
        Color out = Color::Red();
        EXPECT_FALSE(Color::TryParseHtml(bad, out)) << bad;
        EXPECT_EQ(out, Color::Red()) << bad;
        // The capture begins after TryParseHtml has run, so the single expected line belongs to
        // FromHtml.
        LogCapture log;
        EXPECT_EQ(Color::FromHtml(bad), Color::White()) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
}

TEST(RenderColor, LerpClampsAndHsvRoundTrips) {
    ExpectColorNear(Lerp(Color::Black(), Color::White(), 0.25f), Color{0.25f, 0.25f, 0.25f, 1.f});
    // Factors outside 0 to 1 give the end colours exactly, hence the strict comparison instead of
    // a tolerance.
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 2.f), Color::White());
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), -1.f), Color::Black());
    for (Color c :
         {Color::Red(), Color::Green(), Color{0.2f, 0.4f, 0.9f, 1.f}, Color{0.9f, 0.1f, 0.6f, 0.5f}}) {
        float h, s, v;
        c.ToHSV(h, s, v);
        // HSV carries no alpha, so it is passed alongside; the last colour, with alpha 0.5, would
        // fail without it.
        ExpectColorNear(Color::FromHSV(h, s, v, c.a), c);
    }
    float h, s, v;
    Color{0.f, 0.f, 1.f, 1.f}.ToHSV(h, s, v);
    // Hue runs from 0 to 1 and not in degrees: blue is 240 of 360, which is 2/3.
    EXPECT_NEAR(h, 2.f / 3.f, 1e-5f);
}

Gradient RedGreenBlue(Gradient::Mode mode) {
    Gradient g;
    g.mode = mode;
    // Given out of order on purpose; alpha fades out over the second half.
    g.SetKeys({{Color::Blue(), 0.75f}, {Color::Red(), 0.25f}, {Color::Green(), 0.5f}},
              {{1.f, 0.5f}, {0.f, 1.f}});
    return g;
}

TEST(RenderGradient, BlendEvaluatesKeysBetweenAndBeyond) {
    const Gradient g = RedGreenBlue(Gradient::Mode::Blend);
    struct Case {
        float t;
        Color expected;
    };
    // Colour and alpha keys are interpolated separately. At 0.625 the colour is halfway from green
    // at 0.5 to blue at 0.75, while alpha has gone a quarter of the way from 1 at 0.5 to 0 at 1,
    // giving 0.75.
    const Case cases[] = {
        {-1.f, {1.f, 0.f, 0.f, 1.f}},  // clamped, and before the first key: the first key
        {0.f, {1.f, 0.f, 0.f, 1.f}},      {0.25f, {1.f, 0.f, 0.f, 1.f}},  // at a key
        {0.375f, {0.5f, 0.5f, 0.f, 1.f}},                                 // halfway red to green
        {0.5f, {0.f, 1.f, 0.f, 1.f}},     {0.625f, {0.f, 0.5f, 0.5f, 0.75f}},
        {0.75f, {0.f, 0.f, 1.f, 0.5f}},   {1.f, {0.f, 0.f, 1.f, 0.f}},  // after the last colour key: the last
        {3.f, {0.f, 0.f, 1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColorNear(g.Evaluate(c.t), c.expected);
    }
}

TEST(RenderGradient, FixedHoldsEachKeyOverTheStretchEndingAtIt) {
    const Gradient g = RedGreenBlue(Gradient::Mode::Fixed);
    struct Case {
        float t;
        Color expected;
    };
    // A key's value applies up to and including its own time, so 0.25 is still red and 0.26 is
    // already green. Alpha follows the same rule: past its key at 0.5 it takes the value of the
    // key at 1, so 0.6 reads blue with alpha 0. After the last colour key at 0.75, blue stays.
    const Case cases[] = {
        {0.1f, {1.f, 0.f, 0.f, 1.f}}, {0.25f, {1.f, 0.f, 0.f, 1.f}}, {0.26f, {0.f, 1.f, 0.f, 1.f}},
        {0.5f, {0.f, 1.f, 0.f, 1.f}}, {0.6f, {0.f, 0.f, 1.f, 0.f}},  {0.75f, {0.f, 0.f, 1.f, 0.f}},
        {0.9f, {0.f, 0.f, 1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColorNear(g.Evaluate(c.t), c.expected);
    }
}

TEST(RenderGradient, EmptySingleKeyAndTooManyKeys) {
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());

    // FromKeys takes the alpha from the same colour, so a single key yields all four channels at
    // every tested time, before, at and after 0.6.
    const Gradient one = Gradient::FromKeys({{0.6f, Color{0.1f, 0.2f, 0.3f, 0.4f}}});
    for (float t : {0.f, 0.6f, 1.f}) ExpectColorNear(one.Evaluate(t), Color{0.1f, 0.2f, 0.3f, 0.4f});

    std::vector<std::pair<float, Color>> keys;
    // Ten keys spread evenly from 0 to 1 are more than a gradient holds. Both the colour and the
    // alpha list are cut to kMaxKeys, and two lines are logged in total.
    for (int i = 0; i < 10; ++i) keys.push_back({i / 9.f, Color::Black()});
    LogCapture log;
    const Gradient many = Gradient::FromKeys(keys);
    EXPECT_EQ(many.colorKeys().size(), Gradient::kMaxKeys);
    EXPECT_EQ(many.alphaKeys().size(), Gradient::kMaxKeys);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(RenderGradient, LightingPresetDrivesRenderSettingsAndTheSun) {
    RenderSettings::Reset();
    Engine engine;
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    Light& sun = CreateObject("sun").AddComponent<Light>();
    LightingPreset p;
    p.AmbientColor = Gradient::FromKeys({{0.f, Color::Black()}, {1.f, Color::White()}});
    p.DirectionalColor = Gradient::FromKeys({{0.f, Color::Red()}, {1.f, Color::Blue()}});
    p.FogColor = Gradient::FromKeys({{0.f, Color::Green()}});
    // At 0.5 the ambient gradient is mid grey and the sun is half red, half blue. Fog has one key,
    // so it comes back unblended and can be compared exactly.
    RenderSettings::ApplyPreset(p, 0.5f, &sun);
    ExpectColorNear(RenderSettings::ambientLight, Color{0.5f, 0.5f, 0.5f, 1.f});
    ExpectColorNear(sun.color, Color{0.5f, 0.f, 0.5f, 1.f});
    EXPECT_EQ(RenderSettings::fogColor, Color::Green());
    // These settings outlive the engine in this test, so they are put back for whatever runs next
    // in the process.
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::ambientLight, RenderSettings::kDefaultAmbientLight);
}

}  // namespace
}  // namespace bh
