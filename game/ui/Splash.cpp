/*
 * Runs one routine from Start: initialize ads, animate the bar for a duration chosen by a stored
 * flag, wait equally long, then load the next scene.
 */
#include "game/ui/Splash.h"

#include "game/services/AdsManagerWrapper.h"
#include "platform/scene/Engine.h"
#include "platform/services/System.h"
#include "platform/storage/Store.h"
#include "platform/tween/Tween.h"

namespace brass {

void Splash::Start() { StartRoutine(Run()); }

bh::Routine Splash::Run() {
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->initialize(true);
    const bool firstLaunch = bh::Prefs::GetInt(kFirstTimeOpenKey, 0) == 0;
    const float d = firstLaunch ? kFirstLaunchSeconds : kLaterLaunchSeconds;
    if (loadingFill) {
        loadingFill->fillAmount = 0.f;
        bh::Tweens::FillAmount(*loadingFill, 1.f, d);
    }
    // Waits the bar's own duration, so the two end together.
    co_await bh::WaitForSeconds(d);
    // Written only after the wait: quitting during the first splash leaves the next launch counted
    // as first.
    if (firstLaunch) bh::Prefs::SetInt(kFirstTimeOpenKey, 1);
    if (bh::Engine* engine = bh::Engine::Current()) engine->scenes().LoadScene(kNextScene);
}

void Splash::OpenURL(std::string_view link) {
    if (bh::SystemService* system = bh::SystemService::Current()) system->OpenUrl(link);
}

}  // namespace brass
