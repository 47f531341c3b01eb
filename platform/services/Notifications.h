#pragma once
// Local notifications: reminders the device shows at a set time, on a channel, repeating at an interval, each
// under an explicit id. The desktop has no notification centre: LocalReminders keeps the pending reminders
// (in a file of the save folder when given one) and hands back the ones that come due while the game runs,
// for the game to show itself. Tests use it without a file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CivilTime.h"

namespace bh {

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string body;
    LocalDateTime fireAt;  ///< local date-time of the first (next) delivery
    int repeatHours = 0;   ///< [hours] between deliveries; 0: delivered once
};

class NotificationService {
public:
    virtual ~NotificationService();
    /// Asks the user for `permission`; true when it is granted.
    virtual bool RequestPermission(std::string_view permission) = 0;
    /// `importance` as the device grades it (3: default).
    virtual void RegisterChannel(std::string_view id, std::string_view name, int importance,
                                 std::string_view description) = 0;
    /// Cancels every scheduled notification. False, with `error`, when that could not be done.
    virtual bool CancelAll(std::string* error) = 0;
    /// Schedules `notification`, replacing one of the same id. False, with `error`, when refused.
    virtual bool Schedule(const LocalNotification& notification, std::string* error) = 0;
    /// The notifications due by `now`, in due order; a repeating one moves on to its next time after `now`,
    /// the others are dropped.
    virtual std::vector<LocalNotification> TakeDue(const LocalDateTime& now) = 0;
    /// What is scheduled, in id order.
    virtual std::vector<LocalNotification> Pending() const = 0;

    /// The installed service, or null. A service destroyed while installed uninstalls itself.
    static NotificationService* Current();
    static void SetCurrent(NotificationService* service);
};

class LocalReminders final : public NotificationService {
public:
    /// With a file, the pending reminders are read from it now and written to it on every change; a file that
    /// is missing or unreadable starts empty (the latter with a warning).
    explicit LocalReminders(std::filesystem::path file = {});

    bool RequestPermission(std::string_view permission) override;
    void RegisterChannel(std::string_view id, std::string_view name, int importance,
                         std::string_view description) override;
    bool CancelAll(std::string* error) override;
    bool Schedule(const LocalNotification& notification, std::string* error) override;
    std::vector<LocalNotification> TakeDue(const LocalDateTime& now) override;
    std::vector<LocalNotification> Pending() const override { return pending_; }

    /// Channels registered so far, by id.
    const std::vector<std::string>& channels() const { return channels_; }
    const std::vector<std::string>& permissionsAsked() const { return permissions_; }

private:
    bool Write(std::string* error) const;
    void Read();

    std::filesystem::path file_;
    std::vector<LocalNotification> pending_;
    std::vector<std::string> channels_;
    std::vector<std::string> permissions_;
};

}  // namespace bh
