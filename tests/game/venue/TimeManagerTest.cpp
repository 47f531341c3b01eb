/*
 * Tests the clock on two levels. TimeManagerTest puts a single TimeManager into a bare engine with
 * an in-memory store, a light and a text, and checks its pace, its events and its lighting.
 * StoredTimeTest boots the whole game to see how damaged stored times are brought back into the
 * day. Where a stored time matters, it has to be written before the clock is created. An hour
 * lasts 15 s of stepped time in both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/GameFixture.h"
#include "game/core/Formats.h"

#include "game/ui/UIManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Store.h"

namespace brass {
namespace {

/// A clock alone in a scene, on an in-memory store, with one event at 9 that counts its firings.
class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = bh::Store::InMemory();
        bh::Store::SetCurrent(store.get());
        // Each gradient runs between two clearly different colors, so a sample at the wrong point
        // of the day gives a visibly different result.
        preset.DirectionalColor =
            bh::Gradient::FromKeys({{0.f, bh::Color::Black()}, {1.f, bh::Color::White()}});
        preset.FogColor = bh::Gradient::FromKeys({{0.f, bh::Color::Red()}, {1.f, bh::Color::Blue()}});
    }
    // The fixture owns the store, so the global pointer is cleared before the store is destroyed
    // and cannot dangle into the next test.
    void TearDown() override { bh::Store::SetCurrent(nullptr); }

    // Wires the clock by hand and runs one step before returning, so the time a test first sees is
    // already read from the store. Passing false leaves Preset null.
    TimeManager& Make(bool withPreset = true) {
        bh::GameObject& sunObject = bh::CreateObject("sun");
        sun = &sunObject.AddComponent<bh::Light>();
        bh::GameObject& hud = bh::CreateObject("hud");
        clock = &hud.AddComponent<bh::Text>();
        auto& ui = hud.AddComponent<UIManager>();
        ui.clockText = clock;
        auto& t = bh::CreateObject("clock").AddComponent<TimeManager>();
        t.Preset = withPreset ? &preset : nullptr;
        t.SunDirectionalLight = sun;
        t.IsEventsOn = true;
        EventInfo e;
        e.eventName = "Opening";
        e.Time = 9.f;
        e.Event.push_back([this] { ++fired; });
        // The list receives a copy, so the event must be complete before this line.
        t.events.push_back(e);
        engine.Step();
        return t;
    }
    // Converts hours to seconds at 15 s each: 0.04 h is 0.6 s.
    void Hours(float h) { engine.StepSeconds(h * 15.f); }

    bh::Engine engine;
    std::unique_ptr<bh::Store> store;
    bh::LightingPreset preset;
    bh::Light* sun = nullptr;
    bh::Text* clock = nullptr;
    int fired = 0;
};

TEST_F(TimeManagerTest, FirstRunStartsAtOpeningAndAnHourIsFifteenSeconds) {
    TimeManager& t = Make();
    EXPECT_NEAR(t.TimeOfDay(), 9.f, 0.01f) << "no stored time reads as the opening hour, not midnight";
    const float start = t.TimeOfDay();
    engine.StepSeconds(15.f);
    EXPECT_NEAR(t.TimeOfDay() - start, 1.f, 0.01f);
    EXPECT_FLOAT_EQ(store->GetFloat("Time", -1.f), t.TimeOfDay())
        << "the time of day is stored as it advances";
    EXPECT_EQ(clock->text, "10:00 AM");
}

TEST_F(TimeManagerTest, EventFiresOnceWithinToleranceAndReArmsOnlyOnAWrap) {
    store->SetFloat("Time", 8.5f);
    TimeManager& t = Make();
    // 8.5 + 0.28 = 8.78 is still 0.22 away from 9, just outside the tolerance; the next 0.04 h
    // bring it to 0.18.
    Hours(0.28f);
    EXPECT_EQ(fired, 0);
    Hours(0.04f);  // 8.82: within 0.2 of 9
    EXPECT_EQ(fired, 1);
    t.IsDayCycleOn = false;
    // With the cycle off the clock stays at 9.1, inside the tolerance for all 30 frames, so a
    // repeated firing would show.
    t.TimeOfDay(9.1f);
    engine.StepFrames(30);
    EXPECT_EQ(fired, 1) << "an event fires once between two re-armings";

    // A jump from outside does not re-arm: the clock never passed below the reset time.
    t.TimeOfDay(23.9f);
    engine.Step();
    t.TimeOfDay(8.9f);
    engine.Step();
    EXPECT_EQ(fired, 1);

    // A wrap re-arms once and says so once.
    bh::LogCapture log;
    // From 23.99 the first 0.1 h cross midnight to about 0.09, and a further 0.3 h reach 0.39. The
    // second stretch shows that the reset is not reported again.
    t.TimeOfDay(23.99f);
    t.IsDayCycleOn = true;
    Hours(0.1f);
    Hours(0.3f);
    EXPECT_EQ(log.Count("Day completed + reset"), 1);
    t.IsDayCycleOn = false;
    // Set by hand to the event's hour: it fires a second time because of the wrap, and not because
    // of the jump.
    t.TimeOfDay(9.f);
    engine.Step();
    EXPECT_EQ(fired, 2);
}

TEST_F(TimeManagerTest, WithoutPresetNothingMovesAndTheClockTextIsNotWritten) {
    TimeManager& t = Make(false);
    clock->text = "untouched";
    const float before = t.TimeOfDay();
    // With a preset, 30 s would move the clock by two hours.
    engine.StepSeconds(30.f);
    EXPECT_FLOAT_EQ(t.TimeOfDay(), before);
    EXPECT_EQ(clock->text, "untouched");
    EXPECT_EQ(fired, 0);
}

TEST_F(TimeManagerTest, LightingFollowsThePhaseOfTheDay) {
    TimeManager& t = Make();
    // Stops the clock so that the phases passed in below decide the lighting.
    t.IsDayCycleOn = false;
    t.morningInterval = {0.25f, 0.5f};
    t.afterNoonInterval = {0.5f, 0.75f};
    t.lightIntensity = {0.1f, 1.f};
    t.IsShadowChangeOn = true;
    t.shadowStrength = 0.8f;
    // The argument is a fraction of the day. At 0.375 the morning is (0.375 - 0.25) / 0.25 = 0.5
    // done, so intensity is 0.1 + 0.5 * 0.9 = 0.55 and shadow 0.5 * 0.8 = 0.4. The afternoon runs
    // the same way down, and outside both intervals the minimum holds with no shadow.
    const struct {
        float p;
        float intensity;
        float shadow;
        const char* phase;
    } cases[] = {{0.1f, 0.1f, 0.f, "night"},
                 {0.375f, 0.55f, 0.4f, "mid-morning"},
                 {0.5f, 1.f, 0.8f, "the end of the morning"},
                 {0.625f, 0.55f, 0.4f, "mid-afternoon"},
                 {0.9f, 0.1f, 0.f, "night again"}};
    for (const auto& c : cases) {
        t.UpdateLighting(c.p);
        EXPECT_NEAR(sun->intensity, c.intensity, 1e-4f) << c.phase;
        EXPECT_NEAR(sun->shadowStrength, c.shadow, 1e-4f) << c.phase;
    }
    t.UpdateLighting(0.5f);
    EXPECT_EQ(sun->color, preset.DirectionalColor.Evaluate(0.5f));
    EXPECT_EQ(bh::RenderSettings::fogColor, preset.FogColor.Evaluate(0.5f));
    // The sun turns about X: at noon it points straight down.
    EXPECT_NEAR(sun->transform().forward().y, -1.f, 1e-2f);
}

class StoredTimeTest : public testing::GameTest {};

TEST_F(StoredTimeTest, ADamagedStoredTimeIsBroughtIntoTheDayAndTheClockRuns) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Values that are not finite fall back to the opening hour, 9. Finite ones wrap by 24: -3
    // gives 21, 30 gives 6. The last row is a rounding trap: -1e-9 + 24 rounds to exactly 24 in a
    // float, which is outside the day and has to become 0.
    const struct {
        float stored;
        float reads;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 9.f},
                 {kInf, 9.f},
                 {-kInf, 9.f},
                 {-3.f, 21.f},
                 {30.f, 6.f},
                 {25.5f, 1.5f},
                 {24.f, 0.f},
                 {-1e-9f, 0.f}};
    for (const auto& c : cases) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("Time", c.stored);
        });
        const float start = tm().TimeOfDay();
        EXPECT_NEAR(start, c.reads, 0.01f) << c.stored;
        // The upper end is excluded, because 24 is the same moment as 0.
        EXPECT_TRUE(start >= 0.f && start < 24.f) << c.stored;
        StepSeconds(15.f);  // one in-game hour
        EXPECT_NEAR(tm().TimeOfDay(), std::fmod(c.reads + 1.f, 24.f), 0.02f)
            << c.stored << ": the clock must run on";
        // A damaged number has to be gone from the store as well, or it would come back at the
        // next start.
        EXPECT_TRUE(std::isfinite(session->store().GetFloat("Time"))) << c.stored;
        EXPECT_EQ(ui().clockText->text, FormatClock(tm().TimeOfDay())) << c.stored;
        EXPECT_EQ(ui().clockText->text.find('-'), std::string::npos) << ui().clockText->text;
        session.reset();
    }
}

}  // namespace
}  // namespace brass
