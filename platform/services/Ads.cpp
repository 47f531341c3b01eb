/*
 * Imitates an ad network in memory: requests queue up and Poll turns them into results, so nothing
 * completes inside the call that asked for it.
 */
#include "platform/services/Ads.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace bh {

AdService::~AdService() = default;

void LocalAdService::Initialize(std::string_view sdkKey, const std::vector<std::string>& testDevices,
                                std::function<void()> onInitialised) {
    if (!consent_) Log::Warning("ad service: initialised without the user's consent");
    if (sdkKey.empty()) {
        Log::Error("ad service: no SDK key; it stays uninitialised");
        return;
    }
    testDevices_ = testDevices;
    onInitialised_ = std::move(onInitialised);
    initialising_ = true;
}

void LocalAdService::LoadRewarded(std::string_view unitId) {
    // A request made before initialisation has completed is dropped, not queued, so the caller
    // must ask again after onInitialised.
    if (!initialised_ || unitId.empty()) return;
    requested_.emplace_back(unitId);
}

bool LocalAdService::IsRewardedLoaded(std::string_view unitId) const {
    return std::find(loaded_.begin(), loaded_.end(), unitId) != loaded_.end();
}

void LocalAdService::Poll() {
    // What was asked for last time arrives now; what is asked for during the call-back arrives next time.
    for (auto& id : requested_)
        if (!IsRewardedLoaded(id)) loaded_.push_back(std::move(id));
    requested_.clear();
    if (initialising_) {
        initialising_ = false;
        initialised_ = true;
        // Moved out before it runs, so the call-back may itself call Initialize and store a new
        // one.
        if (auto done = std::move(onInitialised_)) done();
    }
}

}  // namespace bh
