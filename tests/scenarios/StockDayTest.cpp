// A day of the product chain: with the shop licence the scripted player orders a pack on the tablet before
// opening, carries the package to the rack, fills it unit by unit through the view ray and the place button,
// and throws the emptied box and the customers' litter away, between the counter's customers.
#include <gtest/gtest.h>

#include "content/DayRunner.h"
#include "content/GameSession.h"
#include "game/business/Package.h"
#include "game/business/TabletHandler.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/player/PlayerManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace brass {
namespace {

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
    EXPECT_EQ(rack.itemCount, 12) << "the package was emptied onto the rack";
    EXPECT_EQ(report.stock, 12);
    EXPECT_EQ(session.store().GetInt("rack_1_ItemQuantity"), 12);
    for (Package* p : session.engine().scene().FindObjectsOfType<Package>())
        ADD_FAILURE() << "a package is left in the hall: " << p->quantity << " units, tag "
                      << p->gameObject().tag;
    EXPECT_GE(report.thrown, 1) << "at least the emptied box was thrown away";
    EXPECT_EQ(report.thrown, PlayerManager::instance->GarbageThrown);
    EXPECT_FALSE(PlayerManager::instance->HoldingSomthing);
    EXPECT_EQ(session.store().GetString(Package::kPackagesKey), R"({"packages":[]})");
    EXPECT_GT(report.served, 3) << "the counter was worked around the stocking";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass
