/*
 * Holds one raw pointer per service slot in a single shared struct; setters only overwrite the
 * pointer, so whoever installs a service must clear it before destroying it.
 */
#include "platform/services/Services.h"

namespace bh {
namespace {
struct Slots {
    RemoteConfigService* remoteConfig = nullptr;
    AnalyticsService* analytics = nullptr;
    AnalyticsService* attribution = nullptr;
    AdService* ads = nullptr;
};
Slots& State() {
    // Built on first use, so code that runs during static initialisation elsewhere can already
    // call the accessors.
    static Slots slots;
    return slots;
}
}  // namespace

RemoteConfigService* Services::RemoteConfig() { return State().remoteConfig; }
void Services::SetRemoteConfig(RemoteConfigService* service) { State().remoteConfig = service; }
AnalyticsService* Services::Analytics() { return State().analytics; }
void Services::SetAnalytics(AnalyticsService* service) { State().analytics = service; }
AnalyticsService* Services::Attribution() { return State().attribution; }
void Services::SetAttribution(AnalyticsService* service) { State().attribution = service; }
AdService* Services::Ads() { return State().ads; }
void Services::SetAds(AdService* service) { State().ads = service; }

}  // namespace bh
