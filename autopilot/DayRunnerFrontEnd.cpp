// The scripted player on the way into the hall: it waits out the splash screen and taps play on the main
// menu, as a person does.
#include "autopilot/DayRunner.h"
#include "content/hud/FrontEnd.h"
#include "game/ui/MainMenu.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/scene/Scene.h"

namespace brass::content {

bool DayRunner::PassFrontEnd() {
    bh::Scene* scene = session_.engine().scenes().activeScene();
    if (!scene) return false;
    if (scene->name() == kSplashScene) return true;
    if (scene->name() != kMainMenuScene) return false;
    // One tap on play; the hall loads in the background meanwhile.
    MainMenu* menu = nullptr;
    for (MainMenu* m : scene->FindObjectsOfType<MainMenu>()) menu = m;
    if (menu && !menu->load() && menu->PlayBtn) hands_->Tap(&menu->PlayBtn->gameObject());
    return true;
}

bool DayRunner::EnterTheHall(long maxFrames) {
    for (long frame = 0; frame < maxFrames; ++frame) {
        if (!PassFrontEnd() && GymManager::instance && TimeManager::instance) return true;
        session_.Step();
    }
    return false;
}

}  // namespace brass::content
