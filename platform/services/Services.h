#pragma once
// Process-wide access to the optional platform services. Non-owning; null means "service not present".
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"

namespace bh {

class Services {
public:
    static RemoteConfigService* RemoteConfig();
    static void SetRemoteConfig(RemoteConfigService* service);
    static AnalyticsService* Analytics();
    static void SetAnalytics(AnalyticsService* service);
    static AnalyticsService* Attribution();
    static void SetAttribution(AnalyticsService* service);
    static AdService* Ads();
    static void SetAds(AdService* service);
};

}  // namespace bh
