#pragma once
// The real Brasshall scene on an in-memory store, with a seeded random source and a fixed frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GameSession.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"

namespace brass::testing {

class GameTest : public ::testing::Test {
protected:
    /// Builds the scene; `beforeLoad` may fill the store or change settings first.
    void Boot(const std::function<void(bh::Store&)>& beforeLoad = {}) {
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        session = std::make_unique<content::GameSession>(content::SessionOptions{});
        if (beforeLoad) beforeLoad(session->store());
        ASSERT_TRUE(session->Start());
        session->Step();
    }
    void TearDown() override {
        session.reset();
        bh::Log::SetMinLevel(bh::LogLevel::Info);
    }

    GymManager& gm() { return *GymManager::instance; }
    TimeManager& tm() { return *TimeManager::instance; }
    UIManager& ui() { return *UIManager::instance; }
    void StepSeconds(float s) { session->engine().StepSeconds(s); }
    void Frames(int n) { session->engine().StepFrames(n); }
    /// Holds the clock at `hours` with no timed events, so a test controls the hour itself.
    void HoldClockAt(float hours) {
        tm().IsDayCycleOn = false;
        tm().IsEventsOn = false;
        tm().TimeOfDay(hours);
    }
    /// Taps a button as a player would; false when it is hidden or not tappable.
    static bool Tap(bh::GameObject* o) {
        auto* b = o ? o->GetComponent<bh::Button>() : nullptr;
        return b && b->Click();
    }

    std::unique_ptr<content::GameSession> session;
};

}  // namespace brass::testing
