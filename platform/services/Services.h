#pragma once
// Process-wide access to the optional platform services. Non-owning; null means "service not present".
namespace bh {

class RemoteConfigService;
class AnalyticsService;

class Services {
public:
    static RemoteConfigService* RemoteConfig();
    static void SetRemoteConfig(RemoteConfigService* service);
    static AnalyticsService* Analytics();
    static void SetAnalytics(AnalyticsService* service);
    static AnalyticsService* Attribution();
    static void SetAttribution(AnalyticsService* service);
};

}  // namespace bh
