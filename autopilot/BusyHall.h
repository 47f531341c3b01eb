#pragma once
// The busy hall the frame benchmarks and the web page's figures measure: midday, held there, with customers
// coming every few seconds.
#include "content/GameSession.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"

namespace brass::content {

inline void HoldBusyMidday(content::GameSession& session) {
    session.store().SetInt("MartTutorial", 1);
    auto& tm = *TimeManager::instance;
    tm.TimeOfDay(12.f);
    tm.IsDayCycleOn = false;
    tm.IsEventsOn = false;
    GymManager::instance->CustomerMultiplier(7.f);
}

}  // namespace brass::content
