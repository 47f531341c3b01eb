#pragma once
// The calendar: today's local date and time as the game should see it. The desktop game installs the device's
// clock; the headless runner and the tests install one they control, so a run never depends on the day it
// is made. With none installed, the device's clock answers.
#include "platform/base/CivilTime.h"

namespace bh {

class CalendarService {
public:
    virtual ~CalendarService();
    /// The local date and time now.
    virtual LocalDateTime Now() const = 0;

    /// The installed calendar, or null. A calendar destroyed while installed uninstalls itself.
    static CalendarService* Current();
    static void SetCurrent(CalendarService* calendar);
};

/// The installed calendar's local date-time now; the device's clock when none is installed.
LocalDateTime LocalNow();

/// The device's clock in the device's own zone (the zone's offset is taken for the instant read, so a
/// change to or from summer time is followed).
class SystemCalendar final : public CalendarService {
public:
    LocalDateTime Now() const override;
};

/// A calendar that says what it is told (tests, tools).
class ManualCalendar final : public CalendarService {
public:
    explicit ManualCalendar(LocalDateTime now = {}) : now_(now) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }
    void AdvanceDays(int days) { now_ = AddDays(now_, days); }

private:
    LocalDateTime now_;
};

}  // namespace bh
