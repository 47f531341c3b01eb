#include "platform/services/Calendar.h"

#include <ctime>

namespace bh {
namespace {
CalendarService*& Slot() {
    static CalendarService* current = nullptr;
    return current;
}
}  // namespace

CalendarService::~CalendarService() {
    if (Slot() == this) Slot() = nullptr;
}

CalendarService* CalendarService::Current() { return Slot(); }
void CalendarService::SetCurrent(CalendarService* calendar) { Slot() = calendar; }

LocalDateTime SystemCalendar::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The zone is the device's, for this instant; the conversion itself is the one date helper's.
    const int offset = localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    return LocalFromUnix(static_cast<std::int64_t>(now), offset);
}

LocalDateTime LocalNow() {
    if (CalendarService* c = CalendarService::Current()) return c->Now();
    return SystemCalendar().Now();
}

}  // namespace bh
