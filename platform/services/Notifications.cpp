/*
 * Keeps the pending reminders in memory and mirrors them to an optional JSON file. The constructor
 * loads that file through Read; Schedule, CancelAll and a TakeDue that found something change the
 * list first and then rewrite the whole file through Write, so a failed write does not undo the
 * change in memory. Nothing here runs on a timer: the caller passes the time to TakeDue and gets
 * back what has come due. The current service sits in one slot that does not own it.
 */
#include "platform/services/Notifications.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

namespace bh {
namespace {

NotificationService*& Slot() {
    static NotificationService* current = nullptr;
    return current;
}

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// Works in whole seconds from the epoch, so hours carry over into the date: 23:30 plus 2 hours
// leaves a rest of 5400 seconds on the next day, which is 01:30.
LocalDateTime AddHours(const LocalDateTime& t, std::int64_t hours) {
    const std::int64_t s = SecondsFromEpoch(t) + hours * kSecondsPerHour;
    std::int64_t days = s / kSecondsPerDay;
    // Division rounds toward zero, so a time before the epoch has to step back a day: s = -3600
    // gives day 0, corrected to -1, and a rest of 82800, which is 23:00. Otherwise the clock
    // fields would come out negative.
    if (s % kSecondsPerDay < 0) --days;
    LocalDateTime out = DateFromEpochDays(days);
    const std::int64_t rest = s - days * kSecondsPerDay;
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

}  // namespace

NotificationService::~NotificationService() {
    // A service that has already been replaced must leave its successor in the slot.
    if (Slot() == this) Slot() = nullptr;
}

NotificationService* NotificationService::Current() { return Slot(); }
void NotificationService::SetCurrent(NotificationService* service) { Slot() = service; }

LocalReminders::LocalReminders(std::filesystem::path file) : file_(std::move(file)) { Read(); }

bool LocalReminders::RequestPermission(std::string_view permission) {
    permissions_.emplace_back(permission);
    return true;
}

void LocalReminders::RegisterChannel(std::string_view id, std::string_view /*name*/, int /*importance*/,
                                     std::string_view /*description*/) {
    if (std::find(channels_.begin(), channels_.end(), id) == channels_.end()) channels_.emplace_back(id);
}

bool LocalReminders::CancelAll(std::string* error) {
    pending_.clear();
    return Write(error);
}

bool LocalReminders::Schedule(const LocalNotification& notification, std::string* error) {
    // Checked before the list is touched, so a refused reminder leaves the one pending under the
    // same id in place.
    if (!IsValid(notification.fireAt) || notification.repeatHours < 0) {
        if (error) *error = "the reminder's time or repeat interval is not valid";
        return false;
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const LocalNotification& n) { return n.id == notification.id; }),
                   pending_.end());
    pending_.push_back(notification);
    std::sort(pending_.begin(), pending_.end(),
              [](const LocalNotification& a, const LocalNotification& b) { return a.id < b.id; });
    return Write(error);
}

std::vector<LocalNotification> LocalReminders::TakeDue(const LocalDateTime& now) {
    std::vector<LocalNotification> due;
    const std::int64_t nowSeconds = SecondsFromEpoch(now);
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A reminder set for exactly this second counts as due.
        if (SecondsFromEpoch(it->fireAt) > nowSeconds) {
            ++it;
            continue;
        }
        // Copied before fireAt moves on, so the caller gets the time that came due and the sort
        // below orders by it.
        due.push_back(*it);
        if (it->repeatHours <= 0) {
            it = pending_.erase(it);
            continue;
        }
        // A device that slept through several deliveries shows the reminder once and waits for the next.
        const std::int64_t behind = nowSeconds - SecondsFromEpoch(it->fireAt);
        const std::int64_t step = static_cast<std::int64_t>(it->repeatHours) * kSecondsPerHour;
        // The whole intervals missed plus one always land after now. Every 24 hours and 50 hours
        // behind: 50 / 24 = 2, plus 1, moves it on by 72 hours, 22 past now.
        it->fireAt = AddHours(it->fireAt, (behind / step + 1) * it->repeatHours);
        ++it;
    }
    std::sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return SecondsFromEpoch(a.fireAt) < SecondsFromEpoch(b.fireAt);
    });
    // With nothing due the list is unchanged and needs no writing. A failed write is not reported;
    // the due reminders are returned all the same.
    if (!due.empty()) Write(nullptr);
    return due;
}

bool LocalReminders::Write(std::string* error) const {
    if (file_.empty()) return true;
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_)
        list.push_back({{"id", n.id},
                        {"channel", n.channel},
                        {"title", n.title},
                        {"body", n.body},
                        {"fireAt", FormatIso(n.fireAt)},
                        {"repeatHours", n.repeatHours}});
    // Written beside the file and moved over it, so a kill mid-write leaves the old list whole.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        // The block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"reminders", list}}.dump(2) << '\n';
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        if (error) *error = "cannot replace " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void LocalReminders::Read() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream contents;
    contents << in.rdbuf();
    const nlohmann::json doc = ParseJsonDocument(contents.str(), file_.string());
    // The order of the tests matters: operator[] on a const object requires the key to exist.
    if (!doc.is_object() || !doc.contains("reminders") || !doc["reminders"].is_array()) {
        Log::Warning("{}: not a list of reminders; starting with none", file_.string());
        return;
    }
    // A field of the wrong kind drops its reminder; nothing in the file can stop the game.
    auto text = [](const nlohmann::json& r, const char* key) {
        const auto it = r.find(key);
        return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Demands an integer from 0 to the largest int, tested before the cast can cut it; 24.0 or a
    // missing key is refused. Unlike the texts, id and repeatHours are therefore required.
    auto whole = [](const nlohmann::json& r, const char* key, int& out) {
        const auto it = r.find(key);
        if (it == r.end() || !it->is_number_integer()) return false;
        const auto v = it->get<std::int64_t>();
        if (v < 0 || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    };
    for (const nlohmann::json& r : doc["reminders"]) {
        LocalNotification n;
        if (!r.is_object() || !whole(r, "id", n.id) || !whole(r, "repeatHours", n.repeatHours)) continue;
        if (!ParseLocalDateTime(text(r, "fireAt"), n.fireAt)) continue;
        n.channel = text(r, "channel");
        n.title = text(r, "title");
        n.body = text(r, "body");
        pending_.push_back(std::move(n));
    }
}

}  // namespace bh
