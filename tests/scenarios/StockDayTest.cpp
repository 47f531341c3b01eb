// A day of the product chain: with the shop licence the scripted player orders a pack on the tablet before
// opening, carries the package to the rack, fills it unit by unit through the view ray and the place button,
// and throws the emptied box and the customers' litter away, between the counter's customers.
#include <gtest/gtest.h>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/business/Package.h"
#include "game/business/TabletHandler.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <vector>

namespace brass {
namespace {

/// Hands at a person's pace: the player walks the navmesh at walking speed and taps a button only after
/// reaching for it for half a second, as the desktop's scripted player does.
class PacedHands : public content::PlayerHands {
public:
    static constexpr float kSpeed = 4.f;     // [m/s]
    static constexpr int kReachFrames = 30;  // half a second at 60 frames a second
    bool GoTo(bh::Vec3 stand, bh::Vec3 target) override {
        bh::GameObject* body = GymManager::instance->PlayerObject;
        auto* walker = body->GetComponent<bh::FirstPersonController>();
        const bh::Vec3 at = body->transform().position();
        if (std::hypot(goal_.x - stand.x, goal_.z - stand.z) > 0.01f) {
            goal_ = stand;
            corners_.clear();
            next_ = 0;
            if (!bh::Navigation::CalculatePath(at, stand, corners_) || corners_.empty()) corners_ = {stand};
            corners_.back() = stand;
        }
        float step = kSpeed * bh::Engine::kFixedDt;
        bh::Vec3 p = at;
        while (next_ < corners_.size() && step > 0.f) {
            const bh::Vec3 c = corners_[next_];
            const float d = std::hypot(c.x - p.x, c.z - p.z);
            if (d <= step) {
                p = {c.x, p.y, c.z};
                step -= d;
                ++next_;
            } else {
                p += bh::Vec3(c.x - p.x, 0.f, c.z - p.z) * (step / d);
                step = 0.f;
            }
        }
        body->transform().position(p);
        if (next_ < corners_.size()) return false;
        const bh::Vec3 to = target - walker->cameraPivot->position();
        walker->SetLook(glm::degrees(std::atan2(to.x, to.z)),
                        glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z))));
        return true;
    }
    bool Tap(bh::GameObject* object) override {
        ++frame_;
        if (!object || !object->activeInHierarchy()) return false;
        if (object != reaching_ || frame_ - last_ > 2) {
            reaching_ = object;
            since_ = frame_;
        }
        last_ = frame_;
        if (frame_ - since_ < kReachFrames) return false;
        reaching_ = nullptr;
        auto* button = object->GetComponent<bh::Button>();
        return button && button->Click();
    }
    bool Hold(bh::GameObject* object, bool down) override { return direct_.Hold(object, down); }

private:
    content::DirectHands direct_;
    bh::Vec3 goal_{1e9f};
    std::vector<bh::Vec3> corners_;
    std::size_t next_ = 0;
    bh::GameObject* reaching_ = nullptr;
    long frame_ = 0, since_ = 0, last_ = 0;
};

TEST(StockDay, TheScriptedPlayerOrdersCarriesFillsTheRackAndThrowsTheGarbageAway) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt("ShopLicense", 1);
    session.store().SetFloat("GymCash", 90.f);  // too little for a station with the reserve kept
    session.store().SetFloat("Time", 8.5f);
    ASSERT_TRUE(session.Start());
    content::DayRunner runner(session, /*serveCounter=*/true);

    bool orderedBeforeNine = false;
    int mostPackages = 0;
    content::DayReport report;
    for (long frame = 0; frame < 60L * 60 * 10 && report.day == 0; ++frame) {
        if (!runner.RunToClosing(1, report)) report.day = 0;
        int packages = 0;
        for (Package* p : session.engine().scene().FindObjectsOfType<Package>())
            if (p->quantity > 0) ++packages;
        mostPackages = std::max(mostPackages, packages);
        if (packages > 0 && TimeManager::instance->TimeOfDay() < 9.f) orderedBeforeNine = true;
    }
    ASSERT_GT(report.day, 0) << "the day never closed";
    EXPECT_TRUE(orderedBeforeNine) << "the pack is ordered in the calm before opening";
    EXPECT_EQ(mostPackages, 1) << "one pack: the only bought rack takes twelve";
    EXPECT_FLOAT_EQ(report.spent, 15.f) << "a pack of water, six units' price";
    RackItem& rack = *ItemsManager::instance->racks.front();
    EXPECT_EQ(rack.item, StoreItem::Water);
    // Pre-workout, which the licence allows too, was never sold (too dear with the reserve kept): the one
    // rack shows a unit of water at a time, each sale making room for the next, and the rest of the pack
    // waits in its package. Every unit of the pack is on the rack, sold, or in that package.
    int waiting = 0;
    for (Package* p : session.engine().scene().FindObjectsOfType<Package>()) {
        EXPECT_EQ(p->item, StoreItem::Water);
        EXPECT_EQ(p->gameObject().tag, "Package") << "a package with units is no garbage";
        waiting += p->quantity;
    }
    EXPECT_LE(rack.itemCount, 1) << "one unit shown while another product was never sold";
    EXPECT_GE(report.sold, 1) << "a unit of water sold";
    EXPECT_EQ(rack.itemCount + report.sold + waiting, 12) << "no unit of the pack was lost";
    EXPECT_EQ(report.stock, rack.itemCount);
    EXPECT_EQ(session.store().GetInt("rack_1_ItemQuantity"), rack.itemCount);
    EXPECT_GE(report.thrown, 1) << "at least the emptied box was thrown away";
    EXPECT_EQ(report.thrown, PlayerManager::instance->GarbageThrown);
    // Nothing is left in the hands (a broom taken up by a glance at a stain near closing is no load).
    EXPECT_FALSE(PlayerManager::instance->Carrying());
    EXPECT_EQ(PlayerManager::instance->HoldingSomthing,
              PlayerManager::instance->EquipedTool != ToolsType::Hands);
    EXPECT_NE(
        session.store().GetString(Package::kPackagesKey).find("\"quantity\":" + std::to_string(waiting)),
        std::string::npos)
        << "the waiting package is stored";
    EXPECT_GT(report.served, 3) << "the counter was worked around the stocking";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

TEST(StockDay, AtAPersonsPaceTheChainRunsAndTheDayCloses) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt("ShopLicense", 1);
    session.store().SetFloat("GymCash", 400.f);
    session.store().SetFloat("Time", 8.5f);
    ASSERT_TRUE(session.Start());
    PacedHands hands;
    content::DayRunner runner(session, /*serveCounter=*/true, &hands);
    content::DayReport report;
    const bool closed = runner.RunToClosing(60L * 60 * 12, report);
    if (!closed) {
        PlayerManager& p = *PlayerManager::instance;
        ADD_FAILURE() << "the day never closed: time " << TimeManager::instance->TimeOfDay() << " holding "
                      << p.HoldingSomthing << " package " << (p.package ? 1 : 0) << " tablet "
                      << TabletHandler::Instance->IsOpen();
        return;
    }
    // Water and pre-workout, neither sold before, share the one rack a unit at a time; the rest of their
    // packs waits in the packages.
    int waiting = 0;
    for (Package* p : session.engine().scene().FindObjectsOfType<Package>()) waiting += p->quantity;
    const int shown = ItemsManager::instance->racks.front()->itemCount + report.sold;
    EXPECT_GE(shown, 1) << "the rack was stocked";
    EXPECT_GE(shown + waiting, 12) << "a whole pack is on the rack, sold, or in its package";
    EXPECT_GE(report.thrown, 1);
    EXPECT_GT(report.served, 3);
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
