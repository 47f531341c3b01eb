#pragma once
// The player's total play time over every run and the install date, the two figures most analytics events
// carry. One instance for the whole run, kept across scene changes; a second copy removes itself. Every
// whole second of play it adds to the stored total and, on a multiple of 15 s, reports the play time.
#include <string>

#include "platform/base/CivilTime.h"
#include "platform/scene/Component.h"

namespace brass {

class SessionTime : public bh::Component {
public:
    static constexpr const char* kSessionTimeKey = "SessionTime";
    static constexpr const char* kInstallDateKey = "install_date";
    static constexpr float kTickSeconds = 1.f;      // [seconds] between two additions to the total
    static constexpr int kReportEverySeconds = 15;  // the play-time event's spacing
    static constexpr float kMaxFrameSeconds = 1.f;  // [seconds] a frame counts at most this much play
    static constexpr int kSecondsPerDay = 24 * 60 * 60;

    float timer = 0.f;         // [seconds] since the last tick
    float totalSeconds = 0.f;  // [seconds] total play time as of the last tick (the stored total at start)

    static inline SessionTime* instance = nullptr;

    /// Whole days from the install date to now (UTC), never negative; 0 on the day of installation.
    static int GetCurrentDay();
    /// The stored install date, created from the calendar's UTC now when absent or unreadable.
    static bh::LocalDateTime InstallDate();
    /// The total play time, for event parameters: the live instance's, else the stored one.
    static float TotalSeconds();

    /// Adds `frameSeconds` of play (clamped to kMaxFrameSeconds); a tick once a second has gathered.
    void Tick(float frameSeconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace brass
