/*
 * Passes the game's ad calls on to the service behind bh::Services::Ads(). Awake settles which
 * component is Instance, and initialize then starts the service, whose success callback sets
 * InitSucceded and requests the first rewarded unit. Update keeps polling the service, whether or
 * not it has initialised. ShowRewardedVideo depends on none of this state.
 */
#include "game/services/AdsManagerWrapper.h"

#include "game/core/Show.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "platform/services/System.h"

namespace brass {

void AdsManagerWrapper::Awake() {
    // One broker for the whole run: a second one (the menu loaded again) removes itself.
    if (Instance && Instance != this) {
        bh::Destroy(gameObject());
        return;
    }
    Instance = this;
    bh::DontDestroyOnLoad(gameObject());
    if (bh::SystemService* system = bh::SystemService::Current()) {
        system->KeepScreenOn(true);
        system->SetTargetFrameRate(system->DisplayRefreshRate());
    }
}

void AdsManagerWrapper::OnDestroy() {
    // A duplicate destroyed in Awake ends up here too; the comparison keeps it from clearing the
    // survivor's Instance.
    if (Instance == this) Instance = nullptr;
}

void AdsManagerWrapper::Update() {
    if (bh::AdService* ads = bh::Services::Ads()) ads->Poll();
}

void AdsManagerWrapper::ShowRewardedVideo(const std::function<void()>& obj, std::string_view /*placement*/) {
    if (obj) obj();
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    if (!InitSucceded) return false;
    const bh::AdService* ads = bh::Services::Ads();
    return ads && ads->IsRewardedLoaded(RewardedID);
}

void AdsManagerWrapper::initialize(bool agree) {
    bh::AdService* ads = bh::Services::Ads();
    if (!ads) return;
    // Consent is handed over before Initialize, so the service starts with the player's choice
    // already set.
    ads->SetConsent(agree);
    Log("InitCalled");
    // The callback may run after this component is gone, so it goes through a Ref and stops when
    // that is empty.
    bh::Ref<AdsManagerWrapper> self(this);
    ads->Initialize(SdkKey, TestDevices, [self] {
        AdsManagerWrapper* me = self.get();
        if (!me) return;
        me->InitSucceded = true;
        me->Log("InitSuccess");
        if (bh::AdService* s = bh::Services::Ads()) s->LoadRewarded(me->RewardedID);
    });
}

void AdsManagerWrapper::CheckInternetConnectivity() {
    const bh::SystemService* system = bh::SystemService::Current();
    // Without a system service the network counts as reachable, and the panel is hidden.
    if (!system || system->NetworkReachable()) Show(NoInternetPanel, false);
}

void AdsManagerWrapper::ShowPanel(bh::GameObject* panel) { Show(panel, true); }
void AdsManagerWrapper::HidePanel(bh::GameObject* panel) { Show(panel, false); }

void AdsManagerWrapper::Log(std::string_view text) {
    bh::Log::Info("{}", text);
    if (log_) log_->text = std::string(text);
}

}  // namespace brass
