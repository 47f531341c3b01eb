// The scripted player's ledger of promises against a hall that breaks one behind the game's back: a licence
// whose effect is taken away after its purchase, a spending that names nothing it bought, a hygiene meter
// that no longer shows the mess. Each is seen as a
// `broken:` line and fails the run (exit status 3); the same day played honestly keeps that promise.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/business/LicenseManager.h"
#include "game/core/Show.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"

namespace brass {
namespace {

struct Plant {
    const char* name;
    // Done once, on the first frame on which `ready` holds.
    std::function<bool()> ready;
    std::function<void()> plant;
    const char* brokenNames;  // a broken line names this; empty: no broken line names the shop licence
    friend void PrintTo(const Plant& p, std::ostream* os) { *os << p.name; }
};

bool ShopOwned() { return LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense); }
// Late in the day, so little play comes after the plant before the closing's check.
bool LateInTheDay() {
    return ShopOwned() && TimeManager::instance && TimeManager::instance->TimeOfDay() >= 17.5f;
}

class PromiseLedgerPlant : public ::testing::TestWithParam<Plant> {};

TEST_P(PromiseLedgerPlant, ABrokenPromiseIsNamedAndFailsTheRun) {
    const Plant& p = GetParam();
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session({});
    // A hall past its tutorial, with the expansion and the cash for the store licence, which the morning
    // trip buys first.
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt("ExpansionLicense", 1);
    session.store().SetInt("level", 5);
    session.store().SetFloat("GymCash", 1500.f);
    session.store().SetFloat("Time", 8.5f);
    ASSERT_TRUE(session.Start());
    content::DayRunner runner(session, /*serveCounter=*/true);

    bool planted = false;
    int days = 0;
    std::vector<std::string> broken;
    for (long frame = 0; frame < 60L * 60 * 20 && days < 1; ++frame) {
        content::DayReport report;
        if (runner.RunToClosing(1, report)) ++days;
        if (!planted && p.ready()) {
            planted = true;
            p.plant();
        }
        for (std::string& line : runner.Promises().TakeBroken()) broken.push_back(std::move(line));
    }
    ASSERT_EQ(days, 1) << "the day never closed";
    ASSERT_TRUE(ShopOwned()) << "the morning trip did not buy the store licence";
    ASSERT_TRUE(planted);
    std::string all;
    for (const std::string& line : broken) all += line + "\n";
    const auto names = [&](const std::string& what) {
        for (const std::string& line : broken)
            if (line.rfind("broken: ", 0) == 0 && line.find(what) != std::string::npos) return true;
        return false;
    };
    if (*p.brokenNames) {
        EXPECT_TRUE(names(p.brokenNames)) << "the planted fault went unseen; broken lines:\n" << all;
        EXPECT_EQ(runner.Promises().ExitStatus(), 3);
        EXPECT_GT(runner.Promises().Broken(), 0);
    } else {
        EXPECT_FALSE(names("licence ShopLicense bought on day 1 takes effect")) << all;
    }
    EXPECT_NE(runner.Promises().Summary().find("promises kept "), std::string::npos);
    EXPECT_GT(runner.Promises().Kept(), 0) << "the day closed, at least";
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, PromiseLedgerPlant,
    ::testing::Values(
        Plant{"Honest", ShopOwned, [] {}, ""},
        Plant{"StoreCounterTakenAway", ShopOwned,
              [] { Show(GymManager::instance->ProteinShopThings, false); },
              "licence ShopLicense bought on day 1 takes effect: the store counter is not in the hall"},
        Plant{"SpendingThatNamesNothing", ShopOwned,
              [] {
                  GymManager* gm = GymManager::instance;
                  gm->Cash(gm->Cash() - 10.f);
              },
              "names nothing it bought"},
        // Mess listed for the cleaners behind the game's back: it lies in the hall, but never raised the
        // meter.
        Plant{"HygieneMeterOffTheMess", LateInTheDay,
              [] {
                  GarbageHandler& mess = *GarbageHandler::Instance;
                  bh::Scene& scene = mess.gameObject().scene();
                  for (int i = 0; i < 4; ++i) mess.garbages.emplace_back(scene.CreateObject("planted mess"));
              },
              "the hygiene meter shows"}),
    [](const ::testing::TestParamInfo<Plant>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brass
