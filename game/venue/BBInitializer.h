#pragma once
// The tunable settings: numbers that retune the game's pace, rewards and tutorial without a new build.
// Built-in defaults are in force from the first moment; the remote-configuration service may replace them a
// few seconds after start-up. Held in memory only, so every run starts again from the defaults.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/services/RemoteConfig.h"

namespace brass {

class BBInitializer : public bh::Component {
public:
    // Process-wide settings (readers read them at the moment they need them).
    static inline int InterDelay = 60;     // fetched and kept; nothing reads it
    static inline int AdLevel = 3;         // fetched and kept; nothing reads it
    static inline int CustomerDelay = 15;  // [game seconds] base time between two arrivals
    static inline int TaskReward = 5;      // experience for one completed task
    static inline int PurchaseWithAd = 1;  // 1: the purchase panel offers the reward button, else free cash
    static inline int DayEnd = 1;          // 0: the day ends by itself; any other value: the player ends it
    static inline int ShowTutorial = 1;    // 1: a new player gets the tutorial
    static inline int NewTutorialAB = 1;   // never fetched, so 1 for the whole run
    static inline std::string LevelGameData;  // the XP table document, as text

    // Remote keys.
    static constexpr std::string_view InterDelayKey = "InterDelay";
    static constexpr std::string_view AdLevelKey = "AdLevel";
    static constexpr std::string_view CustomerDelayKey = "CustomerDelay";
    static constexpr std::string_view TaskRewardKey = "TaskReward";
    static constexpr std::string_view PurchaseWithAdKey = "PurchaseWithAd";
    static constexpr std::string_view NewTutorialABKey = "NewTutorialAB";
    static constexpr std::string_view ShowTutorialKey = "ShowTutorial";
    static constexpr std::string_view LevelGameDataKey = "LevelData";
    static constexpr std::string_view DayEndKey = "DayEnd";

    // What a remote value may be; one outside is refused with a warning and the value in force is kept.
    static constexpr int kMinCustomerDelay = 0;
    static constexpr int kMaxCustomerDelay = 3600;  // [game seconds] an hour between arrivals
    static constexpr int kMinTaskReward = 0;
    static constexpr int kMaxTaskReward = 1000;

    /// The built-in XP table document, set with the content.
    std::string DefaultLevelData;

    static inline BBInitializer* Instance = nullptr;

    void Start() override;
    void OnDestroy() override;

    /// Reads the refreshed remote values, in a fixed order, storing each at once.
    void OnRemoteConfigUpdated();
    /// The same from any source: `get(key, default)` gives the delivered text or the default.
    using RemoteGetter = std::function<std::string(std::string_view key, std::string_view def)>;
    static void ApplyRemote(const RemoteGetter& get);
    static void ApplyRemote(const bh::RemoteValues& values);

    /// Back to the built-in defaults (a new run; tests).
    static void ResetToDefaults();
    /// A decimal whole number in the signed 32-bit range, optionally signed, blanks allowed around it.
    static bool TryParseInt(std::string_view text, int& out);

private:
    bh::Routine Initialise();
};

}  // namespace brass
