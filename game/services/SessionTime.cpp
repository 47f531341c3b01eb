#include "game/services/SessionTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Calendar.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {

constexpr const char* kPlayTimeEvent = "PlayTime";

/// ISO-8601 in UTC, the form the install date is written in.
std::string FormatUtc(const bh::LocalDateTime& t) { return bh::FormatIso(t) + "Z"; }

// Past this a float no longer counts whole seconds: a larger stored total is damage, read (and stored) as 0.
constexpr float kLargestTotal = 16777216.f;  // [seconds] 2^24, about 194 days of play

float StoredTotal() { return bh::StoredFloat(SessionTime::kSessionTimeKey, 0.f, 0.f, kLargestTotal); }

}  // namespace

void SessionTime::Awake() {
    // One clock of play for the whole run: a second copy (a scene loaded again) removes itself.
    if (instance && instance != this) {
        bh::Destroy(gameObject());
        return;
    }
    instance = this;
}

void SessionTime::Start() {
    if (instance != this) return;
    bh::DontDestroyOnLoad(gameObject());
    totalSeconds = StoredTotal();
    // The install date is set when play-time tracking starts.
    InstallDate();
}

void SessionTime::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SessionTime::Update() {
    if (instance == this) Tick(bh::Time::unscaledDeltaTime());
}

void SessionTime::Tick(float frameSeconds) {
    // A window that was away delivers one huge frame: it counts as one frame's worth of play, not the
    // absence.
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0.f) return;
    timer += std::min(frameSeconds, kMaxFrameSeconds);
    if (timer < kTickSeconds) return;
    totalSeconds = std::min(StoredTotal() + timer, kLargestTotal);
    bh::Prefs::SetFloat(kSessionTimeKey, totalSeconds);
    const auto whole = static_cast<long long>(totalSeconds);
    // A tick adds at least a second, so some multiples are passed over; nothing catches them up.
    if (whole % kReportEverySeconds == 0)
        if (bh::AnalyticsService* analytics = bh::Services::Analytics())
            analytics->SendEvent(kPlayTimeEvent, {{"Time", fmt::format("{}", whole)}});
    timer = 0.f;
}

bh::LocalDateTime SessionTime::InstallDate() {
    const std::string stored = bh::Prefs::GetString(kInstallDateKey, "");
    bh::LocalDateTime date;
    if (!stored.empty() && bh::ParseLocalDateTime(stored, date)) return date;
    if (!stored.empty())
        bh::Log::Warning("the install date \"{}\" cannot be read; it starts again today", stored);
    const bh::LocalDateTime now = bh::UtcNow();
    bh::Prefs::SetString(kInstallDateKey, FormatUtc(now));
    // Read back, so the first answer is the one every later run gets.
    if (!bh::ParseLocalDateTime(bh::Prefs::GetString(kInstallDateKey, ""), date)) return now;
    return date;
}

int SessionTime::GetCurrentDay() {
    const std::int64_t seconds = bh::SecondsFromEpoch(bh::UtcNow()) - bh::SecondsFromEpoch(InstallDate());
    // A clock set back before the install date counts as the install day.
    if (seconds <= 0) return 0;
    return static_cast<int>(
        std::min<std::int64_t>(seconds / kSecondsPerDay, std::numeric_limits<int>::max()));
}

float SessionTime::TotalSeconds() { return instance ? instance->totalSeconds : StoredTotal(); }

}  // namespace brass
