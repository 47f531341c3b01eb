/*
 * Advances a stored time of day every frame and derives the rest from it: sun, moon, fog and sky,
 * the timed events and the clock text. No field holds the time itself, so the getter normalises
 * whatever the store returns, and an event's action can move the clock by writing it. Update works
 * in a fixed order: advance, light, fire events, re-arm them, write the text. The lighting methods
 * take the time as a fraction of the day and share one phase calculation.
 */
#include "game/venue/TimeManager.h"

#include <cmath>

#include "game/core/Formats.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/storage/Store.h"

namespace brass {
namespace {
constexpr float kHoursPerDay = 24.f;
constexpr float kDefaultOpeningHour = 9.f;
}  // namespace

void TimeManager::Awake() { instance = this; }

void TimeManager::OnDestroy() {
    // A newer manager may already have registered itself; its registration must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

float TimeManager::TimeOfDay() const {
    const float opening =
        GymManager::instance ? static_cast<float>(GymManager::instance->ShopOpenTime) : kDefaultOpeningHour;
    const float stored = bh::Prefs::GetFloat(kTimeKey, opening);
    // A damaged stored time must not stop the clock: no number at all reads as the opening hour, and any
    // other value is brought into the day.
    if (!std::isfinite(stored)) return opening;
    // 25.5 reads as 1.5. fmod keeps the sign, so -1 stays -1 and the next line turns it into 23.
    float t = std::fmod(stored, kHoursPerDay);
    if (t < 0.f) t += kHoursPerDay;
    return t < kHoursPerDay ? t : 0.f;  // a tiny negative remainder rounds up to 24 itself
}

void TimeManager::TimeOfDay(float hours) { bh::Prefs::SetFloat(kTimeKey, hours); }

void TimeManager::ResetEvents() {
    for (auto& e : events) e.executed = false;
}

void TimeManager::Start() {
    // The raw value is tested because TimeOfDay() already hides a non-finite one; writing the
    // getter's result back replaces it with the opening hour. An absent key reads as 0 here and
    // passes without a warning.
    if (!std::isfinite(bh::Prefs::GetFloat(kTimeKey, 0.f))) {
        bh::Log::Warning("the stored time of day is not a number; the day starts again at opening");
        TimeOfDay(TimeOfDay());
    }
    if (IsDayCycleOn) {
        if (RandomStartTime) {
            const float t = bh::Random::Global().Range(0.f, kHoursPerDay);
            TimeOfDay(t);
            bh::Log::Info("Random Start Time: {}", t);
        } else {
            TimeOfDay(std::fmod(TimeOfDay(), kHoursPerDay));
        }
    }
    // Every event starts the session unfired, so one whose window contains the starting time fires
    // on the first Update.
    if (IsEventsOn) ResetEvents();
}

void TimeManager::Update() {
    if (!Preset) return;
    // The time of day is read from the store once a frame, and again only after something may have set it.
    float now = TimeOfDay();
    if (IsDayCycleOn) {
        // With the default 360-second cycle, a frame of 0.5 seconds adds 0.5 / 360 * 24 = 0.033
        // hours, two game minutes. The outer fmod wraps past midnight, so 23.99 becomes about
        // 0.02.
        TimeOfDay(std::fmod(now + bh::Time::deltaTime() / CycleDuration * kHoursPerDay, kHoursPerDay));
        now = TimeOfDay();
    }
    const float p = now / kHoursPerDay;
    // The light of the day is only seen: headless it stands still.
    if (bh::RenderSettings::drawn) {
        UpdateLighting(p);
        if (IsMoonActive && MoonDirectionalLight) UpdateMoonLighting(p);
    }

    if (IsEventsOn) {
        // Indexed: an event's actions may change the list's contents but not its length.
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The window reaches both ways: with a tolerance of 0.2, an event at 18 can fire from
            // 17.8 on. The executed flag stops it firing again on the following frames inside the
            // window.
            if (std::fabs(events[i].Time - now) <= eventsTolerance && !events[i].executed) {
                // Marked before the actions run, so an action that calls ResetEvents still leaves
                // this event re-armed.
                events[i].executed = true;
                // A copy, because an action may change this event's own list while it is being
                // walked.
                const auto actions = events[i].Event;
                for (const auto& a : actions)
                    if (a) a();
                if (i < events.size()) bh::Log::Info("Event: {}", events[i].eventName);
                now = TimeOfDay();  // an action may have set the clock
            }
        }
        // The flag lets the re-arming happen once per pass through the first moments of the day.
        // With the default 0.1, a clock wrapping to 0.03 re-arms, and the flag clears only after
        // the time exceeds 0.1.
        if (!DayCycleCompleted && now < ResetEventsTime) {
            DayCycleCompleted = true;
            ResetEvents();
            bh::Log::Info("Day completed + reset");
        } else if (now > ResetEventsTime) {
            DayCycleCompleted = false;
        }
    }

    // The clock's text changes once a game minute.
    if (UIManager::instance && UIManager::instance->clockText) {
        bh::Text& clock = *UIManager::instance->clockText;
        const int minute = ClockMinute(now);
        // The text object is compared too, so a replaced clock text is filled at once, even within
        // the same minute.
        if (minute != shownMinute_ || &clock != shownOn_) {
            clock.text = FormatClock(now);
            shownMinute_ = minute;
            shownOn_ = &clock;
        }
    }
}

// Night is tested first, and a boundary shared by both intervals belongs to the morning. With the
// default intervals, 6:00 (p = 0.25) is Morning at t = 0.5, noon is Morning at t = 1, and Midday
// needs a gap between the intervals. None remains for a p that is not a number, which fails every
// comparison.
TimeManager::Phase TimeManager::PhaseOf(float p) const {
    const bh::Vec2 m = morningInterval;
    const bh::Vec2 a = afterNoonInterval;
    auto ramp = [](float v, float from, float to) { return bh::Clamp01((v - from) / (to - from)); };
    if (p < m.x || p > a.y) return {Phase::Night, 0.f};
    if (m.x <= p && p <= m.y) return {Phase::Morning, ramp(p, m.x, m.y)};
    if (m.y < p && p < a.x) return {Phase::Midday, 0.f};
    if (a.x <= p && p <= a.y) return {Phase::Afternoon, ramp(p, a.x, a.y)};
    return {};
}

bh::Quat TimeManager::AxisRotation(float angle, const bh::Quat& q) const {
    // The other two angles are the current rotation's quaternion components, read as degrees.
    switch (rotationAxis) {
        case RotationAxis::X:
            return bh::QuatFromEuler({angle, q.y, q.z});
        case RotationAxis::Y:
            return bh::QuatFromEuler({q.x, angle, q.z});
    }
    return bh::QuatFromEuler({0.f, 0.f, 0.f});
}

// Preset must be set; Update checks it before calling. The fog is handled first, so it follows the
// time even without a sun light.
void TimeManager::UpdateLighting(float p) {
    bh::RenderSettings::fogColor = Preset->FogColor.Evaluate(p);
    if (!SunDirectionalLight) return;
    SunDirectionalLight->color = Preset->DirectionalColor.Evaluate(p);
    bh::Transform& sun = SunDirectionalLight->transform();
    // The angle is 0 at 6:00, 90 at noon and 180 at 18:00.
    sun.rotation(AxisRotation(p * 360.f - 90.f, sun.localRotation()));

    const bh::Vec2 I = lightIntensity;
    const float S = shadowStrength;
    const Phase ph = PhaseOf(p);
    switch (ph.kind) {
        case Phase::Night:
            intensity = I.x;
            skyboxParam = 1.f;
            _shadowStrength = 0.f;
            break;
        case Phase::Morning:
            intensity = I.x + ph.t * (I.y - I.x);
            if (IsSkyBoxOn) skyboxParam = 1.f - ph.t;
            _shadowStrength = ph.t * S;
            break;
        case Phase::Midday:
            intensity = I.y;
            skyboxParam = 0.f;
            _shadowStrength = S;
            break;
        case Phase::Afternoon:
            intensity = I.y + ph.t * (I.x - I.y);
            if (IsSkyBoxOn) skyboxParam = ph.t;
            _shadowStrength = ph.t * S;
            break;
        case Phase::None:
            break;  // the values keep what they were
    }
    // The values go through fields, so a phase that sets nothing reapplies the last ones.
    SunDirectionalLight->intensity = intensity;
    if (IsShadowChangeOn) SunDirectionalLight->shadowStrength = _shadowStrength;
    if (IsSkyBoxOn && skyboxMat) skyboxMat->SetFloat(customPropertyName, skyboxParam);
}

// MoonDirectionalLight must be set, which Update checks. The intensity runs opposite to the sun's,
// from M.y at night to M.x at midday, and is written straight to the light.
void TimeManager::UpdateMoonLighting(float p) {
    const bh::Vec2 M = MoonIntensity;
    const float R = MoonShadowStrength;
    const Phase ph = PhaseOf(p);
    bh::Light& moon = *MoonDirectionalLight;
    switch (ph.kind) {
        case Phase::Night:
            moon.intensity = M.y;
            moon.shadowStrength = R;
            break;
        case Phase::Morning:
            moon.intensity = M.y + ph.t * (M.x - M.y);
            moon.shadowStrength = R + ph.t * (1.f - R);
            break;
        case Phase::Midday:
            moon.intensity = M.x;
            moon.shadowStrength = 0.f;
            break;
        case Phase::Afternoon:
            moon.intensity = M.x + ph.t * (M.y - M.x);
            moon.shadowStrength = ph.t * R;
            break;
        case Phase::None:
            break;
    }
    if (IsMoonRotationOn) {
        bh::Transform& t = moon.transform();
        // Half a turn from the sun's angle: 90 at midnight, when the sun's is -90.
        t.localRotation(AxisRotation(p * 360.f + 90.f, t.localRotation()));
    }
}

}  // namespace brass
