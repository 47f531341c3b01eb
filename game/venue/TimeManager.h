#pragma once
// The day clock: keeps the time of day, advances it with play time, persists it, fires the day's timed events
// once each per day, drives the sun and moon, the fog and the sky from the time, and writes the HUD clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Light.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace brass {

enum class RotationAxis { X = 0, Y = 1 };

/// One timed event of the day.
struct EventInfo {
    std::string eventName;                     // for the log
    float Time = 0.f;                          // [hours]
    std::vector<std::function<void()>> Event;  // invoked in order
    bool executed = false;                     // fired since the last re-arming
};

class TimeManager : public bh::Component {
public:
    static constexpr const char* kTimeKey = "Time";

    bh::Light* SunDirectionalLight = nullptr;
    const bh::LightingPreset* Preset = nullptr;  // without it the clock does nothing at all
    RotationAxis rotationAxis = RotationAxis::X;
    bool IsDayCycleOn = true;
    bool RandomStartTime = false;
    float CycleDuration = 360.f;            // [play seconds] for 24 in-game hours
    bh::Vec2 morningInterval{0.f, 0.5f};    // start and end of the morning, as fractions of the day
    bh::Vec2 afterNoonInterval{0.5f, 1.f};  // start and end of the afternoon
    bh::Vec2 lightIntensity{0.f, 1.f};      // sun at night (x) and at full day (y)
    float intensity = 0.f;                  // sun intensity in force
    bool IsShadowChangeOn = false;
    float shadowStrength = 0.5f;  // full-day shadow strength of the sun
    float _shadowStrength = 0.f;  // sun shadow strength in force
    bool IsSkyBoxOn = false;
    std::shared_ptr<bh::Material> skyboxMat;
    std::string customPropertyName;  // the sky material's float property to drive
    float skyboxParam = 0.f;
    bool IsMoonActive = false;
    bh::Light* MoonDirectionalLight = nullptr;
    bool IsMoonRotationOn = false;
    bh::Vec2 MoonIntensity{0.f, 1.f};  // moon at full day (x) and at night (y)
    float MoonShadowStrength = 0.5f;   // night shadow strength of the moon
    bool IsEventsOn = false;
    std::vector<EventInfo> events;
    float eventsTolerance = 0.2f;  // [hours] how near the time must be to fire an event
    float ResetEventsTime = 0.1f;  // [hours] below this a new day has begun
    bool DayCycleCompleted = false;

    static inline TimeManager* instance = nullptr;

    /// The stored time of day in hours; absent: the venue's opening hour.
    float TimeOfDay() const;
    void TimeOfDay(float hours);
    void ResetEvents();
    void UpdateLighting(float timePercent);
    void UpdateMoonLighting(float timePercent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int shownMinute_ = -1;               // the minute of the day the clock's text shows
    const bh::Text* shownOn_ = nullptr;  // the text it was written on
    struct Phase {
        enum Kind { Night, Morning, Midday, Afternoon, None } kind = None;
        float t = 0.f;
    };
    Phase PhaseOf(float p) const;
    bh::Quat AxisRotation(float angle, const bh::Quat& current) const;
};

}  // namespace brass
