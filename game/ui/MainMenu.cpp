/*
 * Start wires the two buttons and shows the stored cash; a tap on play then raises the overlay,
 * starts the bar and requests the scene.
 */
#include "game/ui/MainMenu.h"

#include <cmath>

#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/venue/GymManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/System.h"
#include "platform/storage/Store.h"
#include "platform/tween/Tween.h"

namespace brass {

void MainMenu::Start() {
    if (PlayBtn) PlayBtn->AddListener([this] { StartGame(); });
    if (ExitBtn) ExitBtn->AddListener([this] { ExitGame(); });
    // A stored amount that is not a number reads as no cash, as it does in the hall.
    const float cash = bh::Prefs::GetFloat(GymManager::kCashKey, 0.f);
    if (CashText) CashText->text = FormatShortest(std::isfinite(cash) ? cash : 0.f) + "$";
}

void MainMenu::StartGame() {
    // Nothing here clears the handle, so later taps cannot restart the bar.
    if (load_) return;
    Show(Loading, true);
    if (loadingFill) {
        loadingFill->fillAmount = 0.f;
        // The bar runs on time, not load progress: it is full 0.5 + 1 = 1.5 game seconds after the
        // tap.
        bh::Tweens::FillAmount(*loadingFill, 1.f, kBarSeconds).SetDelay(kBarDelay);
    }
    if (bh::Engine* engine = bh::Engine::Current()) load_ = engine->scenes().LoadSceneAsync(kGameplayScene);
}

void MainMenu::ExitGame() {
    if (bh::SystemService* system = bh::SystemService::Current()) system->Quit();
}

}  // namespace brass
