#pragma once
// The daily reminder: once per run of the application it replaces the pending reminder with one due `Hours`
// hours from now, repeating every `Hours` hours. Kept across scene changes (one instance; a second copy
// removes itself), it also shows a reminder that comes due while the game runs, on devices that do not show
// it themselves (the desktop): a log line and the HUD's notification banner.
#include <string>

#include "platform/scene/Component.h"

namespace brass {

class DailyNotification : public bh::Component {
public:
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr int kImportance = 3;  // the default importance
    static constexpr const char* kDescription = "Generic notifications";
    static constexpr int kMinHours = 1;
    static constexpr float kPollSeconds = 1.f;  // [real seconds] between looks for a due reminder

    static inline bool isOnceDone = false;  // the reminder has been set up in this run

    std::string channelID = "DailyNotification";
    std::string channelName = "DailyNotificationCH";
    int NotificationID = 1234;
    int Hours = 24;           // [hours] until the first reminder, and between reminders; at least 1
    std::string MessageText;  // the reminder's body
    std::string Title;        // the application's product name

    static inline DailyNotification* instance = nullptr;

    /// Sets the reminder up, unless that was done in this run already.
    void Schedule();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    double nextPoll_ = 0.0;  // [unscaled seconds]
};

}  // namespace brass
