// Business days with the store counter open, played through the widgets and the view ray: the scripted
// player takes turns at the two counters, sells what the racks hold and sends on the wishes they cannot meet,
// so nobody is left standing in either queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/customers/Customer.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"

namespace brass {
namespace {

constexpr double kLongestWait = 90.0;  // [game seconds] nobody may stand longer in either queue
constexpr int kRackUnits = 12;         // a full rack

/// Game seconds each customer has stood in a queue so far, the longest kept.
struct QueueWatch {
    std::map<const Customer*, double> since;
    double longest = 0.0;
    void Look(const std::vector<bh::Ref<Customer>>& queue, double now) {
        for (auto it = since.begin(); it != since.end();)
            it = std::none_of(queue.begin(), queue.end(), [&](const auto& c) { return c.get() == it->first; })
                     ? since.erase(it)
                     : std::next(it);
        for (const auto& c : queue)
            if (c) longest = std::max(longest, now - since.try_emplace(c.get(), now).first->second);
    }
};

TEST(StoreDay, BothCountersAreServedInTurnAndTheStoreSellsWhatTheRacksHold) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt("ShopLicense", 1);
    session.store().SetFloat("Time", 8.5f);
    ASSERT_TRUE(session.Start());
    BBInitializer::CustomerDelay = 8;  // a busy day, so the store sees customers
    bh::Scene& scene = session.engine().scene();
    auto& catalogue = scene.CreateObject("Catalogue").AddComponent<ItemsManager>();
    catalogue.Items = {{StoreItem::Water, "Water", 2.5f, ""},
                       {StoreItem::PreWorkout, "Pre Workout", 4.f, ""}};
    // Water on the rack, no pre-workout anywhere: those wishes are sent on unserved.
    auto& rack = scene.CreateObject("Rack").AddComponent<RackItem>();
    rack.Purchased = true;
    for (int i = 0; i < kRackUnits; ++i) rack.PlaceItem(StoreItem::Water);
    GymShopManager& store = *GymShopManager::Instance;
    store.Racks = {&rack};
    store.updateProduct();
    content::DayRunner runner(session, /*serveCounter=*/true);

    QueueWatch atStore, atMembers;
    int sold = 0, days = 0;
    std::string line;
    for (long frame = 0; frame < 60L * 60 * 30 && days < 2; ++frame) {
        content::DayReport report;
        if (runner.RunToClosing(1, report)) {
            ++days;
            sold += report.sold;
            line = content::DayLine(report);
            EXPECT_NE(line.find("  sold " + std::to_string(report.sold)), std::string::npos) << line;
            EXPECT_EQ(line.rfind("sold"), line.find("sold")) << "products sold close the line";
        }
        const double now = bh::Time::time();
        atStore.Look(store.CustomerQueue, now);
        atMembers.Look(CashCounterManager::Instance->CustomerQueue, now);
    }
    ASSERT_EQ(days, 2) << "the days never closed";
    EXPECT_GT(sold, 0) << "the store sold from its rack";
    EXPECT_EQ(sold, kRackUnits - rack.itemCount) << "each sale took one unit off the rack";
    EXPECT_EQ(store.ProductsSold(), sold);
    EXPECT_LE(atStore.longest, kLongestWait) << "a store customer was left waiting";
    EXPECT_LE(atMembers.longest, kLongestWait) << "the membership queue was left waiting for the store";
    BBInitializer::ResetToDefaults();
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
