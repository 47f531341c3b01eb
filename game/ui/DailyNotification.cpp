/*
 * Keeps one repeating local reminder scheduled and shows due notifications inside the game. Start
 * makes the surviving instance persistent and calls Schedule, which cancels earlier notifications
 * and counts the new interval from now, so a launch that schedules pushes the next reminder back.
 * Update polls for due notifications and passes their text to UIManager.
 */
#include "game/ui/DailyNotification.h"

#include <algorithm>

#include "game/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Calendar.h"
#include "platform/services/Notifications.h"

namespace brass {

void DailyNotification::Awake() {
    if (instance && instance != this) {
        bh::Destroy(gameObject());
        return;
    }
    instance = this;
}

void DailyNotification::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DailyNotification::Start() {
    if (instance != this) return;
    bh::DontDestroyOnLoad(gameObject());
    Schedule();
}

void DailyNotification::Schedule() {
    // Returning for want of a service leaves isOnceDone false, so a later call can still schedule.
    if (isOnceDone) return;
    bh::NotificationService* service = bh::NotificationService::Current();
    if (!service) return;
    service->RequestPermission(kPermission);
    service->RegisterChannel(channelID, channelName, kImportance, kDescription);
    std::string error;
    // A failed cancel is only logged; the new reminder is scheduled regardless.
    if (service->CancelAll(&error))
        bh::Log::Info("Notification: Daily Notification Canceled.");
    else
        bh::Log::Warning("Notification: Exception in Scheduling...{}", error);
    // Less than an hour between reminders would nag.
    const int hours = std::max(Hours, kMinHours);
    bh::LocalNotification reminder;
    reminder.id = NotificationID;
    reminder.channel = channelID;
    reminder.title = Title;
    reminder.body = MessageText;
    reminder.fireAt = bh::LocalNow();
    reminder.repeatHours = hours;
    // The first reminder comes one full interval from now: with hours at 24, 86400 s are added, so
    // 10:00 today becomes 10:00 tomorrow.
    reminder.fireAt = bh::LocalFromUnix(bh::SecondsFromEpoch(reminder.fireAt) + hours * 3600LL, 0);
    error.clear();
    if (service->Schedule(reminder, &error))
        bh::Log::Info("Notification: Scheduled Success.");
    else
        bh::Log::Warning("Notification: Exception in Creating...{}", error);
    // Set after a failed Schedule as well, so this instance makes one attempt.
    isOnceDone = true;
}

void DailyNotification::Update() {
    // Unscaled time keeps the polling going while the game's time scale is 0.
    if (instance != this || bh::Time::unscaledTime() < nextPoll_) return;
    nextPoll_ = bh::Time::unscaledTime() + kPollSeconds;
    bh::NotificationService* service = bh::NotificationService::Current();
    if (!service) return;
    for (const bh::LocalNotification& due : service->TakeDue(bh::LocalNow())) {
        bh::Log::Info("Notification: {}: {}", due.title, due.body);
        if (UIManager::instance) UIManager::instance->showNotification(due.body);
    }
}

}  // namespace brass
