/*
 * Steps the session frame by frame until the gym's time ends, then fills the report and returns at
 * once. The end-day taps for that closing are made by the next RunToClosing call, so one runner
 * must be kept for consecutive days. closed_, endTapped_ and the arrival count carry over between
 * calls.
 */
#include "content/DayRunner.h"

#include <algorithm>

#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/ui/Button.h"

namespace brass::content {
namespace {
bool Tap(bh::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<bh::Button>();
    return button && button->Click();
}
}  // namespace

void DayRunner::CountArrivals() {
    for (const auto& c : GymManager::instance->CustomersSpawned)
        if (c && std::find(seen_.begin(), seen_.end(), c) == seen_.end()) {
            seen_.push_back(c);
            ++arrived_;
        }
    // Refs that have become null are dropped, so the list does not grow from day to day; a
    // customer spawned for 500 frames still counts once.
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const auto& r) { return !r; }), seen_.end());
}

void DayRunner::EndTheDay() {
    UIManager* ui = UIManager::instance;
    if (!endTapped_) endTapped_ = Tap(ui->EndDayBtn);
    if (ui->DayEndPanel && ui->DayEndPanel->activeInHierarchy() && ui->CloseDayButton)
        ui->CloseDayButton->Click();
}

bool DayRunner::RunToClosing(long maxFrames, DayReport& report) {
    for (long frame = 0; frame < maxFrames; ++frame) {
        session_.Step();
        GymManager* gm = GymManager::instance;
        if (!gm || !UIManager::instance || !TimeManager::instance) return false;
        CountArrivals();
        if (!gm->GymTimeEnded) closed_ = endTapped_ = false;
        if (gm->GymTimeEnded && !closed_) {
            closed_ = true;
            report.day = UIManager::instance->Day();
            report.arrived = arrived_;
            report.cash = gm->Cash();
            report.timeOfDay = TimeManager::instance->TimeOfDay();
            // Reset at closing, so later arrivals go into the next report.
            arrived_ = 0;
            return true;
        }
        if (closed_) EndTheDay();
    }
    return false;
}

}  // namespace brass::content
