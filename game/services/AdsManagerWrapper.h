#pragma once
// The one way the game reaches the ad service. A reward offer grants its reward at once: no ad is shown and
// nothing is waited for. Kept alive across scene changes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace brass {

class AdsManagerWrapper : public bh::Component {
public:
    bool InitSucceded = false;  // the ad service reported that it initialised
    std::string SdkKey;         // account key, from the settings
    std::string RewardedID;     // the rewarded unit, from the settings
    std::vector<std::string> TestDevices;
    bh::GameObject* NoInternetPanel = nullptr;
    bh::Text* log_ = nullptr;  // optional on-screen log line

    static inline AdsManagerWrapper* Instance = nullptr;

    /// Runs `obj` at once, before returning; the placement only names the offer.
    void ShowRewardedVideo(const std::function<void()>& obj, std::string_view placement);
    bool IsRewardedVideoAvailable() const;
    void initialize(bool agree);
    void CheckInternetConnectivity();
    void ShowPanel(bh::GameObject* panel);
    void HidePanel(bh::GameObject* panel);
    void Log(std::string_view text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace brass
